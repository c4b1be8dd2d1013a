/*
 * Checks how a curve of keyframes turns a time into a value and how it stores its keys. Keys are
 * written as time, value, in-tangent and out-tangent, with tangents left out counting as zero.
 * Evaluate clamps outside the keys and otherwise blends the two keys around the time as a cubic
 * Hermite segment. That lookup depends on keys being in time order, so the insertion and removal
 * cases check positions as well as values.
 */
#include "platform/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(AnimationCurveTest, ZeroTangentsEaseBetweenKeys) {
    const AnimationCurve c{{0, 0}, {1, 1}};
    const struct {
        float t;
        float v;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1.0f, 1.0f}};
    // With zero tangents the segment is 3*t*t - 2*t*t*t, so t = 0.25 gives 0.1875 - 0.03125 =
    // 0.15625.
    for (const auto& k : cases) {
        EXPECT_NEAR(c.Evaluate(k.t), k.v, 1e-6) << k.t;
    }
}

TEST(AnimationCurveTest, ClampsToTheEndValuesOutsideTheKeys) {
    const AnimationCurve c{{1, 5}, {2, 7}};
    EXPECT_EQ(c.Evaluate(-100.0f), 5.0f);
    EXPECT_EQ(c.Evaluate(0.999f), 5.0f);
    EXPECT_EQ(c.Evaluate(2.001f), 7.0f);
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::infinity()), 7.0f);
    // A NaN time has no place among the keys; it yields the first key's value instead of spreading
    // NaN to the caller.
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 5.0f);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    const AnimationCurve one{{2, 9}};
    EXPECT_EQ(one.Evaluate(-1.0f), 9.0f);
    EXPECT_EQ(one.Evaluate(2.0f), 9.0f);
    EXPECT_EQ(one.Evaluate(5.0f), 9.0f);
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    // Slope 1 at both ends of (0,0)-(1,1) is the straight line.
    const AnimationCurve line{{0, 0, 0, 1}, {1, 1, 1, 0}};
    EXPECT_NEAR(line.Evaluate(0.3f), 0.3f, 1e-6);
    // Tangents are per unit of time, so a 2 s segment scales them by 2:
    // p(0.5) = h10 * dt * m0 = 0.125 * 2 * 4 = 1 for (0,0)-(2,0) leaving with slope 4.
    const AnimationCurve bump{{0, 0, 0, 4}, {2, 0, 0, 0}};
    EXPECT_NEAR(bump.Evaluate(1.0f), 1.0f, 1e-6);
    // The right key's in-tangent is what arrives: h11 * dt * m1 = -0.125 * 2 * 4 = -1.
    const AnimationCurve arrive{{0, 0, 9, 0}, {2, 0, 4, 9}};
    // The two 9s are tangents facing away from the segment, so they must not affect it.
    EXPECT_NEAR(arrive.Evaluate(1.0f), -1.0f, 1e-6);
    // An infinite tangent holds the left value over the segment.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{{0, 3, 0, inf}, {1, 8}};
    EXPECT_EQ(step.Evaluate(0.9f), 3.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 8.0f);
}

TEST(AnimationCurveTest, PicksTheSegmentAroundT) {
    const AnimationCurve c{{0, 0}, {1, 10}, {3, 10}, {4, 0}};
    EXPECT_NEAR(c.Evaluate(0.5f), 5.0f, 1e-5);
    EXPECT_NEAR(c.Evaluate(1.0f), 10.0f, 1e-6);
    EXPECT_NEAR(c.Evaluate(2.0f), 10.0f, 1e-6);
    EXPECT_NEAR(c.Evaluate(3.5f), 5.0f, 1e-5);
}

TEST(AnimationCurveTest, KeysAreKeptSorted) {
    const AnimationCurve unsorted{{2, 20}, {0, 0}, {1, 10}};
    ASSERT_EQ(unsorted.length(), 3);
    EXPECT_EQ(unsorted.keys()[0].time, 0.0f);
    EXPECT_EQ(unsorted.keys()[2].time, 2.0f);
    EXPECT_NEAR(unsorted.Evaluate(1.5f), 15.0f, 1e-5);

    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(c.AddKey(3.0f, 30.0f), 1);
    // AddKey returns the sorted position: time 2 goes between 1 and 3, at index 1, and moves the
    // key at 3 to index 2.
    EXPECT_EQ(c.AddKey(2.0f, 20.0f), 1);
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(2.0f, 99.0f), -1); // a key already sits there
    ASSERT_EQ(c.length(), 4);
    EXPECT_EQ(c.keys()[2], (Keyframe{2.0f, 20.0f, 0.0f, 0.0f}));
    c.RemoveKey(0);
    // An index past the end is ignored, so the length falls from 4 to 3, not 2.
    c.RemoveKey(7);
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0].time, 1.0f);
}

TEST(AnimationCurveTest, FactoryCurves) {
    const AnimationCurve lin = AnimationCurve::Linear(1, 2, 3, 6);
    // The slope is (6 - 2) / (3 - 1) = 2, so time 1.5 gives 2 + 0.5 * 2 = 3.
    EXPECT_NEAR(lin.Evaluate(1.5f), 3.0f, 1e-5);
    EXPECT_NEAR(lin.Evaluate(2.7f), 5.4f, 1e-5);
    EXPECT_EQ(lin.keys()[0].outTangent, 2.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.15625f, 1e-6);
    EXPECT_NEAR(ease.Evaluate(1.0f), 0.5f, 1e-6);
    // Equal start and end times would divide by zero, so the slope falls back to 0.
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 5).keys()[0].outTangent, 0.0f);
}

} // namespace
