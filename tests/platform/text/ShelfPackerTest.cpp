#include "platform/text/ShelfPacker.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// True when the two rectangles keep at least `gap` free pixels between them.
bool Disjoint(const PixelRect& a, const PixelRect& b, int gap) {
    return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x ||
           a.y + a.height + gap <= b.y || b.y + b.height + gap <= a.y;
}

TEST(ShelfPackerTest, RandomRectanglesNeverOverlapAndKeepThePadding) {
    constexpr int kSize = 256;
    constexpr int kPadding = 1;
    ShelfPacker packer(kSize, kSize, kPadding);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 40);
    std::vector<PixelRect> placed;
    int refused = 0;
    while (refused < 50) {
        const auto rect = packer.Insert(side(random), side(random));
        if (!rect) {
            ++refused;
            continue;
        }
        EXPECT_GE(rect->x, kPadding);
        EXPECT_GE(rect->y, kPadding);
        EXPECT_LE(rect->x + rect->width + kPadding, kSize);
        EXPECT_LE(rect->y + rect->height + kPadding, kSize);
        for (const PixelRect& other : placed) {
            ASSERT_TRUE(Disjoint(*rect, other, kPadding))
                << rect->x << "," << rect->y << " vs " << other.x << "," << other.y;
        }
        placed.push_back(*rect);
    }
    EXPECT_GT(placed.size(), 40u);
}

TEST(ShelfPackerTest, FillsShelvesThenRefuses) {
    // 1 + 2 * (10 + 1) = 23 <= 32, a third column would need 34: two per shelf, two shelves.
    ShelfPacker packer(32, 32, 1);
    const std::vector<PixelRect> expected = {
        {1, 1, 10, 10}, {12, 1, 10, 10}, {1, 12, 10, 10}, {12, 12, 10, 10}};
    for (const PixelRect& rect : expected) {
        EXPECT_EQ(packer.Insert(10, 10), rect);
    }
    EXPECT_FALSE(packer.Insert(10, 10).has_value());
    // Narrower ones still fit at the shelves' ends (23 + 8 + 1 = 32), then on a new shelf.
    EXPECT_EQ(packer.Insert(8, 8), (PixelRect{23, 1, 8, 8}));
    EXPECT_EQ(packer.Insert(8, 8), (PixelRect{23, 12, 8, 8}));
    EXPECT_EQ(packer.Insert(8, 8), (PixelRect{1, 23, 8, 8}));
}

TEST(ShelfPackerTest, ShortRectanglesGoOnTheLowestShelfThatHoldsThem) {
    ShelfPacker packer(64, 64, 1);
    ASSERT_EQ(packer.Insert(20, 20), (PixelRect{1, 1, 20, 20}));
    ASSERT_EQ(packer.Insert(20, 8), (PixelRect{22, 1, 20, 8}));
    ASSERT_EQ(packer.Insert(40, 6), (PixelRect{1, 22, 40, 6}));
    // Both shelves have room; the 6 px one wastes less height.
    EXPECT_EQ(packer.Insert(5, 5), (PixelRect{42, 22, 5, 5}));
}

TEST(ShelfPackerTest, RefusesEmptyAndOversizedRectangles) {
    ShelfPacker packer(32, 32, 1);
    EXPECT_FALSE(packer.Insert(0, 5).has_value());
    EXPECT_FALSE(packer.Insert(5, -1).has_value());
    EXPECT_FALSE(packer.Insert(31, 5).has_value()); // needs padding on both sides
    EXPECT_FALSE(packer.Insert(5, 31).has_value());
    EXPECT_EQ(packer.Insert(30, 30), (PixelRect{1, 1, 30, 30}));
}

} // namespace
