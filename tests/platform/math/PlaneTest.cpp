#include "platform/math/Plane.h"
#include "platform/math/Ray.h"

#include <gtest/gtest.h>

namespace {

TEST(RayTest, DirectionIsNormalised) {
    const Ray r({1, 0, 0}, {0, 0, 5});
    EXPECT_EQ(r.direction, Vector3::forward());
    EXPECT_EQ(r.GetPoint(2.5f), (Vector3{1, 0, 2.5f}));
}

TEST(PlaneTest, DistanceIsSignedAlongTheNormal) {
    const Plane p({0, 2, 0}, Vector3{0, 3, 0}); // y = 3, normal up
    EXPECT_EQ(p.normal, Vector3::up());
    EXPECT_FLOAT_EQ(p.distance, -3.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({7, 5, -1}), 2.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({0, 1, 0}), -2.0f);
    EXPECT_TRUE(p.GetSide({0, 4, 0}));
    EXPECT_EQ(p.ClosestPointOnPlane({7, 5, -1}), (Vector3{7, 3, -1}));
}

TEST(PlaneTest, ThreePointsFollowLeftHandedWinding) {
    // Clockwise seen from above (+y looking down) gives an upward normal in a left-handed world.
    const Plane p(Vector3{0, 1, 0}, Vector3{0, 1, 1}, Vector3{1, 1, 0});
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-6);
    EXPECT_NEAR(p.GetDistanceToPoint({3, 1, 3}), 0.0f, 1e-6);
}

TEST(PlaneTest, Raycast) {
    const Plane floor(Vector3::up(), Vector3::zero());
    const struct {
        Ray ray;
        bool hit;
        float enter;
    } cases[] = {
        {Ray({0, 5, 0}, {0, -1, 0}), true, 5.0f},
        {Ray({0, 4, 0}, {0, -1, 1}), true, 5.656854f}, // 4 * sqrt(2) along the diagonal
        {Ray({0, -2, 0}, {0, 1, 0}), true, 2.0f},      // from below still hits
        {Ray({0, 5, 0}, {0, 1, 0}), false, -5.0f},     // plane behind the origin
        {Ray({0, 5, 0}, {1, 0, 0}), false, 0.0f},      // parallel
    };
    for (const auto& c : cases) {
        float enter = 123.0f;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit) << c.enter;
        EXPECT_NEAR(enter, c.enter, 1e-5) << c.enter;
    }
}

} // namespace
