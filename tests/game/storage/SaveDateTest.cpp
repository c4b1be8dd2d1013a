/*
 * Checks the text form of save dates: Format and Parse have to round-trip, and GalleryText gives a
 * separate month-first caption. Fields are zero-padded from year to second, so sorting the text
 * sorts the dates.
 */
#include "game/storage/SaveDate.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveDateTest, WritesSortableTextAndReadsItBack) {
    const DateTime date{2026, 12, 3, 14, 5, 9};
    EXPECT_EQ(SaveDate::Format(date), "2026-12-03 14:05:09");
    EXPECT_EQ(SaveDate::Parse("2026-12-03 14:05:09"), date);
    EXPECT_EQ(SaveDate::Parse("2024-02-29 23:59:59"), (DateTime{2024, 2, 29, 23, 59, 59}));
}

// The year alone decides: a full date in July 2000 still gives "-", as does a default DateTime.
// Parse refuses "-", so an absent date does not read back as a date.
TEST(SaveDateTest, TheYear2000MeansNoDate) {
    EXPECT_EQ(SaveDate::Format(DateTime{}), "-");
    EXPECT_EQ(SaveDate::Format(DateTime{2000, 7, 4, 10, 0, 0}), "-");
}

// Calendar rules count too: 29 February fails for 2026 but is read for the leap year 2024.
TEST(SaveDateTest, RefusesAnythingButTheExactForm) {
    for (const char* text : {"", "-", "2026-12-03", "2026-12-03 14:05", "2026-12-03T14:05:09",
                             "2026/12/03 14:05:09", "12/03/2026 14:05:09", "2026-13-01 00:00:00",
                             "2026-02-29 00:00:00", "2026-04-31 00:00:00", "2026-01-01 24:00:00",
                             "2026-01-01 00:60:00", "2026-01-01 00:00:60", "0000-01-01 00:00:00",
                             "2026-01-01 00:00:0x", " 2026-01-01 00:00:00", "2026-1-01 00:00:00"}) {
        EXPECT_EQ(SaveDate::Parse(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(SaveDateTest, GalleryCaptionIsMonthDayYear) {
    EXPECT_EQ(SaveDate::GalleryText(DateTime{2026, 3, 7, 9, 0, 0}), "03/07/2026");
    const std::optional<DateTime> read = SaveDate::Parse("2025-11-30 08:15:00");
    ASSERT_TRUE(read);
    EXPECT_EQ(SaveDate::GalleryText(*read), "11/30/2025");
}

} // namespace
