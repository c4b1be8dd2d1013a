/*
 * Checks a rectangle given as a minimum corner plus a size, from which the far edges and centre
 * are derived.
 */
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

namespace {

TEST(RectTest, EdgesAndDerivedPoints) {
    const Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), (Vector2{25, 40}));
    EXPECT_EQ(r.size(), (Vector2{30, 40}));
    EXPECT_EQ(r.position(), (Vector2{10, 20}));
    // Takes edges rather than a size: the width is 40 - 10 = 30 and the height 60 - 20 = 40.
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    EXPECT_EQ(Rect(Vector2{10, 20}, Vector2{30, 40}), r);
}

TEST(RectTest, ContainsIncludesMinimumEdgesOnly) {
    // With half-open edges, a point on the border between two adjoining rectangles belongs to just
    // one of them.
    const Rect r{0, 0, 10, 5};
    const struct {
        Vector2 p;
        bool inside;
    } cases[] = {{{0, 0}, true},  {{5, 2.5f}, true},     {{9.999f, 4.999f}, true}, {{10, 2}, false},
                 {{5, 5}, false}, {{-0.001f, 1}, false}, {{5, -0.001f}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    }
}

TEST(RectTest, OverlapsNeedsSharedArea) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(r.Overlaps({2, 2, 1, 1})); // inside
    EXPECT_TRUE(Rect(2, 2, 1, 1).Overlaps(r));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5})); // touching edge
    // Spans y from -6 to -1, so it ends short of r.
    EXPECT_FALSE(r.Overlaps({0, -6, 5, 5}));
}

} // namespace
