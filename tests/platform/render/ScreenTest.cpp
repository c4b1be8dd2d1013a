/*
 * Checks the screen's default size and dpi, and that a size with a zero or negative side is logged
 * as an error and leaves the previous size in place.
 */
#include "platform/render/Screen.h"

#include "platform/log/Debug.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenTest, StartsAtTheDefaultsAndRefusesEmptySizes) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FLOAT_EQ(Screen::dpi(), 96.0f);

    Screen::SetSize(1080, 1920);
    Screen::SetDpi(420.0f);
    LogCapture cap;
    Screen::SetSize(0, 100);
    Screen::SetSize(100, -1);
    EXPECT_TRUE(cap.Contains(LogType::Error, "Screen.SetSize: invalid size 0 x 100"));
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_FLOAT_EQ(Screen::dpi(), 420.0f);

    // Screen's values are static, so they are put back for later tests in the same process.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    Screen::SetDpi(Screen::kDefaultDpi);
}

} // namespace
