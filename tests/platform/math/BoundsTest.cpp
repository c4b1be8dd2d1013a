/*
 * Checks an axis-aligned box built from a centre and a full size but stored with half-size
 * extents. The cases cover the derived corners, growth by points and boxes, containment and ray
 * hits. Faces count as part of the box both for Contains and for rays.
 */
#include "platform/math/Bounds.h"

#include <gtest/gtest.h>

namespace {

TEST(BoundsTest, SizeIsTwiceTheExtents) {
    const Bounds b({1, 2, 3}, {4, 6, 8});
    EXPECT_EQ(b.extents, (Vector3{2, 3, 4}));
    EXPECT_EQ(b.min(), (Vector3{-1, -1, -1}));
    EXPECT_EQ(b.max(), (Vector3{3, 5, 7}));
    EXPECT_EQ(b.size(), (Vector3{4, 6, 8}));
}

TEST(BoundsTest, EncapsulateGrowsOnlyWhereNeeded) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.min(), (Vector3{-1, -1, -1}));
    EXPECT_EQ(b.max(), (Vector3{3, 1, 1}));
    b.Encapsulate(Vector3{0, 0, 0}); // already inside
    EXPECT_EQ(b.max(), (Vector3{3, 1, 1}));
    b.Encapsulate(Bounds({0, -5, 0}, {1, 1, 1}));
    // The added box spans y from -5.5 to -4.5, so only the lower y moves; its x and z already fit.
    EXPECT_EQ(b.min(), (Vector3{-1, -5.5f, -1}));
}

TEST(BoundsTest, ContainsIncludesFaces) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_TRUE(b.Contains({0, -1, 0.5f}));
    EXPECT_FALSE(b.Contains({1.001f, 0, 0}));
    EXPECT_FALSE(b.Contains({0, 0, -1.001f}));
}

TEST(BoundsTest, IntersectRaySlabs) {
    const Bounds b({0, 0, 10}, {2, 2, 2}); // z from 9 to 11
    const struct {
        const char* name;
        Ray ray;
        bool hit;
        float distance;
    } cases[] = {
        {"straight ahead", Ray({0, 0, 0}, {0, 0, 1}), true, 9.0f},
        {"diagonal through a corner region", Ray({-10, 0, 0}, {1, 0, 1}), true, 12.727922f},
        {"axis-parallel off to the side", Ray({2, 0, 0}, {0, 0, 1}), false, 0.0f},
        {"grazing a face", Ray({1, 0, 0}, {0, 0, 1}), true, 9.0f},
        {"pointing away", Ray({0, 0, 0}, {0, 0, -1}), false, 0.0f},
        {"origin inside", Ray({0, 0, 10}, {0, 1, 0}), true, -1.0f},
        {"passing beside", Ray({0, 5, 0}, {0, 0, 1}), false, 0.0f},
    };
    for (const auto& c : cases) {
        // The odd starting value shows that a miss writes 0 too instead of leaving the output
        // untouched.
        float d = 123.0f;
        EXPECT_EQ(b.IntersectRay(c.ray, d), c.hit) << c.name;
        EXPECT_NEAR(d, c.distance, 1e-4) << c.name;
    }
}

} // namespace
