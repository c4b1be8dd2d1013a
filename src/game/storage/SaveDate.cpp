/*
 * Converts DateTime values to and from the fixed-width text of the index, and to the gallery
 * caption. Parse works in two stages: it tests the shape first, so that Digits can index the text
 * directly, and then lets IsValid check the numbers against the calendar. Format makes no such
 * check, and its "-" for a missing date comes back from Parse as none. Now goes through
 * FromLocalTime, so both give local time.
 */
#include "game/storage/SaveDate.h"

#include <cstdio>

namespace {

// 2024 and 2000 are leap years, 1900 is not: a century counts only when 400 divides it.
bool IsLeapYear(std::int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so it must already be known to be 1..12.
std::int32_t DaysInMonth(std::int32_t year, std::int32_t month) {
    static constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValid(const DateTime& d) {
    // The month is tested before the day because DaysInMonth may only be called with a valid one;
    // the && chain stops in time.
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= DaysInMonth(d.year, d.month) && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 &&
           d.minute <= 59 && d.second >= 0 && d.second <= 59;
}

// Exactly `width` decimal digits at text[at], or none.
std::optional<std::int32_t> Digits(std::string_view text, std::size_t at, std::size_t width) {
    std::int32_t value = 0;
    // There is no bounds check here: the caller guarantees that at + width lies within the text.
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::string SaveDate::Format(const DateTime& date) {
    if (!date.hasDate()) {
        return "-";
    }
    // Room for six int fields of up to 11 characters each, five separators and the terminator, 72
    // in all.
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month,
                  date.day, date.hour, date.minute, date.second);
    return text;
}

std::optional<DateTime> SaveDate::Parse(std::string_view text) {
    // "yyyy-MM-dd HH:mm:ss"
    constexpr std::string_view kShape = "0000-00-00 00:00:00";
    // The length is compared first, so the fixed positions read here and by Digits exist.
    if (text.size() != kShape.size() || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    const auto second = Digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    const DateTime date{*year, *month, *day, *hour, *minute, *second};
    // "2026-02-29 10:00:00" has the right shape but is refused here, as 2026 is not a leap year.
    return IsValid(date) ? std::optional<DateTime>(date) : std::nullopt;
}

std::string SaveDate::GalleryText(const DateTime& date) {
    char text[80];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month, date.day, date.year);
    return text;
}

DateTime SaveDate::Now() {
    return FromLocalTime(std::time(nullptr));
}

DateTime SaveDate::FromLocalTime(std::time_t time) {
    std::tm local{};
    // Fills the caller's own struct rather than a shared static one. tm_year counts from 1900 and
    // tm_mon from 0, so 126 and 11 become 2026 and 12.
    localtime_r(&time, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}
