#pragma once

#include <cstdint>

// A calendar moment without time zone, as the saved-designs index keeps it. Storage code formats
// and parses it; a year of 2000 is the marker for "no date".
struct DateTime {
    std::int32_t year = 2000;
    std::int32_t month = 1;
    std::int32_t day = 1;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;

    // Saves written before dates were recorded carry the default year.
    constexpr bool hasDate() const { return year != 2000; }

    constexpr bool operator==(const DateTime&) const = default;
};
