#include "platform/window/FramePacer.h"

#include <gtest/gtest.h>

namespace {

constexpr WindowState kFocused{true, false, true};
constexpr WindowState kUnfocused{true, false, false};
constexpr FrameActivity kIdle{};

// Counts the frames drawn when the loop asks every millisecond for the given seconds.
int FramesIn(FramePacer& pacer, double from, double seconds, const WindowState& window,
             const FrameActivity& activity = kIdle) {
    int frames = 0;
    for (int ms = 0; ms < static_cast<int>(seconds * 1000.0); ++ms) {
        frames += pacer.Decide(from + ms / 1000.0, window, activity).draw ? 1 : 0;
    }
    return frames;
}

TEST(FramePacerTest, HiddenOrMinimisedWindowsDrawNothingWhateverHappens) {
    const WindowState hidden[] = {{false, false, true}, {true, true, true}, {false, true, false}};
    const FrameActivity busy{true, true, true};
    for (const WindowState& window : hidden) {
        FramePacer pacer;
        EXPECT_EQ(FramesIn(pacer, 0.0, 2.0, window, busy), 0);
        const FrameDecision d = pacer.Decide(2.0, window, busy);
        EXPECT_FALSE(d.draw);
        EXPECT_DOUBLE_EQ(d.waitSeconds, FramePacer::kHiddenWaitSeconds);
    }
}

TEST(FramePacerTest, FocusedWindowsDrawAtFullRateAndSleepBetweenFrames) {
    FramePacer pacer(60);
    EXPECT_EQ(FramesIn(pacer, 0.0, 1.0, kFocused), 60);
    FramePacer paced(50);
    ASSERT_TRUE(paced.Decide(0.0, kFocused, kIdle).draw);
    const FrameDecision between = paced.Decide(0.005, kFocused, kIdle);
    EXPECT_FALSE(between.draw);
    EXPECT_NEAR(between.waitSeconds, 0.015, 1e-9);
    const FrameDecision next = paced.Decide(0.02, kFocused, kIdle);
    EXPECT_TRUE(next.draw);
    EXPECT_NEAR(next.deltaSeconds, 0.02, 1e-9);
}

TEST(FramePacerTest, UnfocusedIdleWindowsDrawTenFramesASecond) {
    FramePacer pacer(60);
    ASSERT_TRUE(pacer.Decide(0.0, kUnfocused, kIdle).draw);
    // Past the grace of the first frame the background rate holds.
    EXPECT_EQ(FramesIn(pacer, 1.0, 2.0, kUnfocused), 2 * FramePacer::kBackgroundRate);
    EXPECT_EQ(pacer.RateAt(3.0, kUnfocused), FramePacer::kBackgroundRate);
}

TEST(FramePacerTest, EachActivityBringsBackFullRateAtOnceWhileUnfocused) {
    const FrameActivity signals[] = {
        {true, false, false}, {false, true, false}, {false, false, true}};
    for (const FrameActivity& activity : signals) {
        FramePacer pacer(60);
        ASSERT_TRUE(pacer.Decide(10.0, kUnfocused, kIdle).draw);
        EXPECT_FALSE(pacer.Decide(10.01, kUnfocused, kIdle).draw);
        // One full-rate frame after the last one the activity draws without waiting for the
        // background frame due at 10.1.
        EXPECT_TRUE(pacer.Decide(10.02, kUnfocused, activity).draw);
        const bool held = activity.pointerHeld || activity.busy;
        const int frames = FramesIn(pacer, 10.03, 1.0, kUnfocused, held ? activity : kIdle);
        if (held) {
            EXPECT_EQ(frames, 60);
        } else {
            // A lone input keeps full rate for the grace, then falls back to the background rate.
            EXPECT_GT(frames, 25);
            EXPECT_LT(frames, 40);
            EXPECT_EQ(pacer.RateAt(11.03, kUnfocused), FramePacer::kBackgroundRate);
        }
    }
}

TEST(FramePacerTest, TheFirstFrameAfterAHiddenSpellCoversOneFrameNotThePause) {
    FramePacer pacer(60);
    ASSERT_TRUE(pacer.Decide(0.0, kFocused, kIdle).draw);
    EXPECT_FALSE(pacer.Decide(0.5, {false, false, true}, kIdle).draw);
    const FrameDecision back = pacer.Decide(30.0, kFocused, kIdle);
    EXPECT_TRUE(back.draw);
    EXPECT_NEAR(back.deltaSeconds, 1.0 / 60.0, 1e-9);
    const FrameDecision next = pacer.Decide(30.0 + 1.0 / 60.0, kFocused, kIdle);
    EXPECT_TRUE(next.draw);
    EXPECT_NEAR(next.deltaSeconds, 1.0 / 60.0, 1e-9);
}

TEST(FramePacerTest, SlightlyLateFramesKeepTheScheduleAndStallsStartANewOne) {
    FramePacer pacer(50);
    ASSERT_TRUE(pacer.Decide(0.0, kFocused, kIdle).draw);
    // Woken 3 ms late: the next frame is still due at 0.04, not at 0.043.
    ASSERT_TRUE(pacer.Decide(0.023, kFocused, kIdle).draw);
    EXPECT_NEAR(pacer.Decide(0.03, kFocused, kIdle).waitSeconds, 0.01, 1e-9);
    ASSERT_TRUE(pacer.Decide(0.04, kFocused, kIdle).draw);
    // A frame that took half a second: the schedule restarts from it rather than catching up.
    const FrameDecision stalled = pacer.Decide(0.54, kFocused, kIdle);
    EXPECT_TRUE(stalled.draw);
    EXPECT_NEAR(stalled.deltaSeconds, 0.5, 1e-9);
    EXPECT_FALSE(pacer.Decide(0.55, kFocused, kIdle).draw);
}

TEST(FramePacerTest, NonPositiveRatesMeanSixty) {
    FramePacer pacer(0);
    EXPECT_EQ(pacer.fullRate(), 60);
    pacer.SetFullRate(-5);
    EXPECT_EQ(pacer.fullRate(), 60);
    pacer.SetFullRate(30);
    EXPECT_EQ(pacer.RateAt(0.0, kFocused), 30);
}

} // namespace
