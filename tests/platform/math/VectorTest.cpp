/*
 * Checks the two vector types on small inputs whose results can be worked out by hand, including
 * the fallbacks for degenerate vectors and the clamping of steps and blend factors.
 */
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

namespace {

TEST(VectorTest, CrossIsLeftHandedFriendly) {
    // right x up = forward: with +z forward this is the runtime's left-handed basis.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
}

TEST(VectorTest, NormalizedTinyVectorIsZero) {
    // A length of 1e-7 counts as zero, so no direction is made up from rounding noise.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector2(0, 3).normalized(), Vector2(0, 1));
}

TEST(VectorTest, MinMaxPerComponent) {
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), (Vector3{1, 0, -2}));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), (Vector3{3, 5, -1}));
    EXPECT_EQ(Vector2::Min({1, 5}, {3, 0}), (Vector2{1, 0}));
    EXPECT_EQ(Vector2::Max({1, 5}, {3, 0}), (Vector2{3, 5}));
}

TEST(VectorTest, AngleProjectAndMoveTowards) {
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), {1, 1, 0}), 45.0f, 1e-4);
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0f, 1e-4);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // The normal has length 2, so the projection must allow for that: the part removed is (0, 4,
    // 0), leaving (3, 0, 5).
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), (Vector3{3, 0, 5}));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), (Vector3{0, 0, 4}));
    // The step of 4 is longer than the distance of 1, so the move stops at the target.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {0, 0, 1}, 4), (Vector3{0, 0, 1}));
}

TEST(VectorTest, LerpClampsButLerpUnclampedDoesNot) {
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), (Vector3{2, 4, 6}));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), (Vector3{3, 6, 9}));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, -1.0f), (Vector2{0, 0}));
}

} // namespace
