/*
 * Checks the scalar math helpers: rounding, conversion to int, clamping and interpolation, angle
 * wrapping, repeating ranges and tolerant comparison. Each call stands alone and shares no state.
 * The cases concentrate on edges such as halves, values beyond the int range, NaN, reversed or
 * empty ranges and steps that would overshoot.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct RoundCase {
    float in;
    int expected;
};

TEST(MathfTest, RoundToIntRoundsHalvesToEven) {
    const RoundCase cases[] = {{2.5f, 2},
                               {3.5f, 4},
                               {-2.5f, -2},
                               {0.5f, 0},
                               {1.5f, 2},
                               {2.4f, 2},
                               {-0.5f, 0},
                               {-1.5f, -2},
                               {2.6f, 3},
                               {-2.6f, -3},
                               {0.49999997f, 0},
                               {4.5f, 4},
                               {1e7f + 1.0f, 10000001},
                               {0.0f, 0}};
    // Adding 0.5 and flooring would fail here: 0.49999997 + 0.5 rounds up to 1 in float. The
    // expected value is checked both as an int and as a float, where -0 equals 0.
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.expected) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.expected)) << c.in;
    }
}

TEST(MathfTest, IntConversionsSaturateInsteadOfOverflowing) {
    // Converting an out-of-range float to int is undefined in C++, so values beyond the limits
    // must be pinned to them first, and NaN becomes 0.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(MathfTest, ClampAndLerpFamilies) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // A reversed range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // An empty range would divide 0 by 0, so the result is defined as 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, AnglesWrapTheShortWay) {
    EXPECT_NEAR(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4);
    EXPECT_NEAR(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4);
    // 540 wraps to 180, and a half turn comes out positive rather than as -180.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f, 1e-4);
    // The result is not wrapped back: 350 + 20 * 0.5 = 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4);
    // The step of 50 exceeds the 20 degrees left, so the result is the target as given, 10 and not
    // 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f, 1e-4);
}

TEST(MathfTest, RepeatPingPongAndMoveTowards) {
    EXPECT_NEAR(Mathf::Repeat(7.5f, 3.0f), 1.5f, 1e-6);
    // Negative input wraps upward into the range, -0.5 + 3 = 2.5, where fmod would keep the sign.
    EXPECT_NEAR(Mathf::Repeat(-0.5f, 3.0f), 2.5f, 1e-6);
    // The value climbs to 3 and comes back over a period of 6, so 4 is one step past the top and
    // gives 2.
    EXPECT_NEAR(Mathf::PingPong(4.0f, 3.0f), 2.0f, 1e-6);
    EXPECT_NEAR(Mathf::PingPong(7.0f, 3.0f), 1.0f, 1e-6);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, SignApproximatelyAndExtremes) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // The tolerance grows with the operands: 0.5 passes at a million, while 0.0001 is too much at
    // 1 and 1e-30 is too much at 0.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_EQ(Mathf::Abs(-3), 3);
    EXPECT_EQ(Mathf::Min(2, -1), -1);
    EXPECT_EQ(Mathf::Max(2.0f, -1.0f), 2.0f);
    EXPECT_NEAR(Mathf::Deg2Rad * 180.0f, 3.14159265f, 1e-6);
}

} // namespace
