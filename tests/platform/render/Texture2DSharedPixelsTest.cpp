#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// A painter writing into the shared store changes the texture itself; only the regions it
// reports are sent, clipped to the texture and united until the upload.
TEST(Texture2DSharedPixelsTest, WritesInPlaceAndSendsOnlyTheReportedRegions) {
    Texture2D t(16, 8);
    t.MarkUploaded();
    const PixelBuffer store = t.SharedPixels();
    (*store)[3 + 2 * 16] = {9, 8, 7, 6};
    EXPECT_EQ(std::as_const(t).data()[3 + 2 * 16], Color32(9, 8, 7, 6));

    struct Case {
        PixelRect marked;
        PixelRect sent;
    };
    const Case cases[] = {
        {{3, 2, 1, 1}, {3, 2, 1, 1}},
        {{-4, 6, 8, 5}, {0, 6, 4, 2}},  // clipped at the left and the top
        {{20, 0, 3, 3}, {}},            // wholly outside
        {{5, 5, 0, 2}, {}},             // empty
        {{0, 0, 16, 8}, {0, 0, 16, 8}}, // everything
    };
    for (const Case& c : cases) {
        Texture2D u(16, 8);
        u.MarkUploaded();
        u.MarkRegionChanged(c.marked);
        EXPECT_TRUE(u.dirtyRect().empty()) << "not applied yet";
        u.Apply(false);
        EXPECT_EQ(u.dirtyRect(), c.sent) << c.marked.x << ", " << c.marked.y;
    }

    t.MarkRegionChanged({1, 1, 2, 2});
    t.MarkRegionChanged({10, 4, 3, 1});
    t.Apply(false);
    EXPECT_EQ(t.dirtyRect(), (PixelRect{1, 1, 12, 4}));
    EXPECT_FALSE(t.mipmapsStale());
}

// Holders of the store keep seeing the texture's pixels when it is refilled, and follow them
// when the texture is moved.
TEST(Texture2DSharedPixelsTest, TheStoreStaysWithThePixels) {
    Texture2D t(4, 4);
    const PixelBuffer store = t.SharedPixels();
    ASSERT_TRUE(t.Resize(2, 3));
    EXPECT_EQ(store->size(), 6u);
    EXPECT_EQ(store->data(), std::as_const(t).data());

    Texture2D source(2, 2);
    source.SetPixels32(std::vector<Color32>(4, {1, 2, 3, 4}));
    const std::vector<std::uint8_t> png = source.EncodeToPNG();
    ASSERT_TRUE(t.LoadImage(png));
    EXPECT_EQ(*store, std::vector<Color32>(4, Color32(1, 2, 3, 4)));

    Texture2D moved = std::move(t);
    EXPECT_EQ(moved.SharedPixels(), store);
    EXPECT_NE(t.SharedPixels(), store);
    EXPECT_TRUE(t.SharedPixels()->empty());

    const Texture2D copy = moved.Duplicate();
    EXPECT_NE(copy.data(), store->data()) << "a duplicate has a store of its own";
    EXPECT_EQ(copy.data()[0], Color32(1, 2, 3, 4));
}
