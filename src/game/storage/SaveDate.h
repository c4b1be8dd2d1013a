#pragma once

#include "game/core/DateTime.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The text of a saved design's date in the index. The form is invariant and sortable,
// "2026-12-23 14:05:09" (local time, 24-hour clock), the same on every machine and locale, and
// Parse reads exactly that form back. A date of the year 2000 means "no date" and is written as
// "-".
class SaveDate {
public:
    static std::string Format(const DateTime& date);
    // None unless the text is exactly "yyyy-MM-dd HH:mm:ss" naming a real calendar moment.
    static std::optional<DateTime> Parse(std::string_view text);

    // "MM/dd/yyyy", the gallery's caption.
    static std::string GalleryText(const DateTime& date);

    static DateTime Now();
    static DateTime FromLocalTime(std::time_t time);
};
