/*
 * Checks quaternion rotations in a left-handed world where +x is right, +y is up and +z is
 * forward, with angles in degrees. Expected values are mostly axis directions that can be worked
 * out by hand, so a wrong sign or multiplication order lands on a visibly different axis. Results
 * go through two helpers, one comparing vectors per component and one comparing rotations
 * regardless of quaternion sign. Exact equality is kept for fallbacks and results that must not
 * drift. The tests share no state, so their order does not matter.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

namespace {

// Absolute tolerance suited to components around 1. Checks on angles in degrees pass a larger one,
// because their values run into the hundreds.
constexpr float kEps = 1e-5f;

void ExpectVecNear(Vector3 actual, Vector3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// q and -q turn every vector alike, so this accepts either sign. Use it where the sign of the
// result is not part of the contract.
void ExpectSameRotation(Quaternion actual, Quaternion expected, float eps = kEps) {
    EXPECT_TRUE(Quaternion::Approximately(actual, expected, eps))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") vs ("
        << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

// Flips all four components, which keeps the rotation. Flipping only x, y and z would give the
// inverse of a unit quaternion instead.
Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// A turn of 90 degrees stores its half angle: y = sin 45 and w = cos 45, both 0.7071. Comparing
// components directly also pins the sign, which ExpectSameRotation would let through.
TEST(QuaternionTest, EulerYawQuarterTurnHasKnownComponents) {
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(q.x, 0.0f, 1e-6);
    EXPECT_NEAR(q.y, 0.70710677f, 1e-6);
    EXPECT_NEAR(q.z, 0.0f, 1e-6);
    EXPECT_NEAR(q.w, 0.70710677f, 1e-6);
}

TEST(QuaternionTest, EulerRotatesLeftHandedInZxyOrder) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    // Single-axis rows fix the direction of each turn, and the two-axis rows fix the order. In the
    // last row the roll takes right to up and the pitch takes up to forward; pitching first would
    // leave right alone and end at up.
    const Case cases[] = {
        // Pitching +90 about x turns forward down; yawing +90 turns forward right.
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        // z before y: right -> up (z), then the yaw leaves up alone. y first would give back.
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
        // x before y: forward -> down (x), then yaw leaves it. y first would give right.
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        // z before x: up -> left (z), then the pitch leaves it. x first would give forward.
        {{90, 0, 90}, Vector3::up(), Vector3::left()},
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        ExpectVecNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in;
        Vector3 expected; // canonical form in [0, 360)
    };
    // Pitches stay within 90 degrees of level, since beyond that another triple describes the same
    // rotation: (120, 0, 0) equals (60, 180, 180). Whole turns drop out, so a yaw of 720.5 returns
    // as 0.5 and a roll of -0.5 as 359.5.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{10, 200, 300}, {10, 200, 300}},
        {{89, 10, 20}, {89, 10, 20}},
        {{0, 720.5f, -0.5f}, {0, 0.5f, 359.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << " " << c.in.y << " " << c.in.z);
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectVecNear(e, c.expected, 2e-3f);
    }
}

TEST(QuaternionTest, EulerAnglesStayBelow360AndRebuildTheRotation) {
    // The tiny negative angles matter because -1e-6 + 360 rounds to exactly 360 in a float, which
    // would break the half-open range. At a pitch of +90 or -90, yaw and roll turn about the same
    // axis, so many triples fit.
    const Vector3 inputs[] = {
        {0, -1e-6f, 0}, {90, 30, 20}, {-90, 10, 50}, {120, 0, 0}, {0, 0, -1e-5f}};
    for (const Vector3 in : inputs) {
        SCOPED_TRACE(testing::Message() << in.x << " " << in.y << " " << in.z);
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.eulerAngles();
        for (const float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // The angles may differ from the input, so only the rotation they rebuild is compared.
        ExpectSameRotation(Quaternion::Euler(e), q, 1e-4f);
    }
}

TEST(QuaternionTest, CompositionAppliesRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(0, 90, 0);
    const Quaternion b = Quaternion::Euler(90, 0, 0);
    const Vector3 v{0.3f, -0.2f, 0.9f};
    ExpectVecNear((a * b) * v, a * (b * v));
    // forward -> down by b, then the yaw leaves down alone.
    ExpectVecNear((a * b) * Vector3::forward(), Vector3::down());
    // With the operands swapped the yaw comes first: forward goes to right, and the pitch about x
    // then leaves right alone.
    ExpectVecNear((b * a) * Vector3::forward(), Vector3::right());
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(30, 45, 60);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity());
    const Vector3 v{1, 2, 3};
    ExpectVecNear(Quaternion::Inverse(q) * (q * v), v, 1e-5f);
    // A non-unit quaternion is inverted too, not just conjugated.
    const Quaternion twice{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    // Doubling gives a squared length of 4, so the conjugate must also be divided by 4. Without
    // that the product would have w = 4 instead of 1.
    const Quaternion p = twice * Quaternion::Inverse(twice);
    ExpectSameRotation(p, Quaternion::identity());
    // Zero has no inverse; the result is exactly identity rather than a division by zero.
    EXPECT_EQ(Quaternion::Inverse({0, 0, 0, 0}), Quaternion::identity());
}

TEST(QuaternionTest, AngleAxisLeavesItsAxisAndTurnsAroundIt) {
    const Vector3 axis = Vector3{1, 2, -0.5f};
    const Quaternion q = Quaternion::AngleAxis(73, axis * 4.0f); // axis length does not matter
    ExpectVecNear(q * axis, axis);
    ExpectVecNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    ExpectVecNear(Quaternion::AngleAxis(180, Vector3::forward()) * Vector3::up(), Vector3::down());
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::identity()), 73.0f, 1e-3);
    // A zero axis defines no turn, so the angle is ignored and identity comes back.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, LookRotationPointsForwardAlongTheDirection) {
    ExpectVecNear(Quaternion::LookRotation(Vector3::right()).eulerAngles(), {0, 90, 0}, 1e-3f);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());

    const Vector3 dir = Vector3{1, -2, 0.5f};
    const Quaternion q = Quaternion::LookRotation(dir * 3.0f);
    ExpectVecNear(q * Vector3::forward(), dir.normalized());
    // The rotated up stays in the plane of world up and the direction, on world up's side.
    const Vector3 up = q * Vector3::up();
    // A horizontal right axis means there is no roll. An upside-down result would pass this as
    // well, so the sign of up.y is checked too.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, kEps);
    EXPECT_GT(up.y, 0.0f);

    // With a custom up: looking forward with up = right rolls the camera a quarter turn.
    ExpectVecNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(),
                  Vector3::right());
}

TEST(QuaternionTest, LookRotationAlongUpStillFacesTheDirection) {
    // No usable up: the shortest turn from +z, i.e. a pure pitch.
    const struct {
        Vector3 dir;
        Quaternion expected;
    } cases[] = {{Vector3::up(), Quaternion::Euler(-90, 0, 0)},
                 {Vector3::down() * 2.0f, Quaternion::Euler(90, 0, 0)}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.dir);
        ExpectVecNear(q * Vector3::forward(), c.dir.normalized());
        // The forward check alone would accept any roll about the direction; this comparison fixes
        // the roll.
        ExpectSameRotation(q, c.expected);
    }
}

TEST(QuaternionTest, FromToRotationTurnsFromIntoTo) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Opposite vectors have a zero cross product and no unique turn axis, so the loop checks only
    // where from lands, not which way it went. Lengths differ in some pairs, hence the normalised
    // comparison.
    const Case cases[] = {{Vector3::right(), Vector3::up()},
                          {Vector3::forward(), Vector3::back()},
                          {Vector3::right(), Vector3::left()},
                          {{1, 1, 0}, {0, 0, 5}},
                          {{2, 0, 0}, {3, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.x << c.from.y << c.from.z << " -> " << c.to.x << c.to.y << c.to.z);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectVecNear(q * c.from.normalized(), c.to.normalized());
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, kEps);
    }
    // The shortest turn: perpendicular directions need exactly 90 degrees.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::FromToRotation(Vector3::right(), Vector3::up()),
                                  Quaternion::identity()),
                90.0f, 1e-3);
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, SlerpAndLerpClampAndTakeTheShortPath) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    const Quaternion half = Quaternion::Euler(0, 45, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), half);
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), half);
    // Slerp turns at an even rate, so a quarter of 90 degrees is 22.5. A normalised linear blend
    // would give about 21.6 here and agrees with Slerp only at the ends and the midpoint.
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0));
    // Factors outside 0 to 1 are clamped, so 7 stops at b and -2 stays at a. The unclamped form
    // carries on past b: twice 90 is 180 degrees.
    ExpectSameRotation(Quaternion::Slerp(a, b, 7.0f), b);
    ExpectSameRotation(Quaternion::Lerp(a, b, -2.0f), a);
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    // -b is the same rotation; blending towards it must not swing the long way round.
    ExpectSameRotation(Quaternion::Slerp(a, Negated(b), 0.5f), half);
    ExpectSameRotation(Quaternion::Lerp(a, Negated(b), 0.5f), half);
    // Nearly equal rotations take the linear fallback and stay unit length.
    const Quaternion tiny = Quaternion::Euler(0, 0.01f, 0);
    const Quaternion s = Quaternion::Slerp(a, tiny, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(s, s), 1.0f, 1e-6);
    ExpectSameRotation(s, Quaternion::Euler(0, 0.005f, 0), 1e-6f);
}

TEST(QuaternionTest, AngleAndRotateTowards) {
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), b), 90.0f, 1e-3);
    // The exact comparison with zero also fails on NaN, which acos would give if rounding pushed a
    // dot product just above 1.
    EXPECT_EQ(Quaternion::Angle(b, Negated(b)), 0.0f);
    EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity(), b, 30.0f),
                       Quaternion::Euler(0, 30, 0));
    // The step of 200 exceeds the 90 degrees left, so the result is the target itself, without
    // overshoot or rounding.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), b, 200.0f), b);
}

TEST(QuaternionTest, EqualityIsExactWhileApproximatelyIgnoresSign) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_FALSE(q == Negated(q));
    EXPECT_TRUE(Quaternion::Approximately(q, Negated(q), 1e-6f));
    // One degree of roll moves the quaternion by about 0.009, well above the tolerance of 1e-4.
    EXPECT_FALSE(Quaternion::Approximately(q, Quaternion::Euler(10, 20, 31), 1e-4f));
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
    const Quaternion n = Quaternion(0, 0, 0, 3).normalized();
    EXPECT_EQ(n, Quaternion::identity());
}

} // namespace
