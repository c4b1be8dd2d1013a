#include "game/menus/MenuModelPreview.h"

#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct AreaCase {
    const char* what;
    float width, height;
    Rect card;
    Rect expected;
};

TEST(MenuModelPreviewTest, TheFreeAreaIsBesideTheCardOrAboveIt) {
    const AreaCase cases[] = {
        {"wide: right of the card", 1280, 720, {400, 174, 480, 373}, {880, 0, 400, 720}},
        {"tall: above the card", 720, 1280, {120, 420, 480, 373}, {0, 793, 720, 487}},
        {"square counts as tall", 1000, 1000, {250, 300, 500, 300}, {0, 600, 1000, 400}},
        {"a card past the edge leaves no width", 1280, 720, {900, 0, 600, 720}, {1280, 0, 0, 720}},
        {"no card: the whole wide screen", 1920, 1080, {}, {0, 0, 1920, 1080}},
    };
    for (const AreaCase& c : cases) {
        EXPECT_EQ(MenuModelPreview::FreeArea(c.width, c.height, c.card), c.expected) << c.what;
    }
}

TEST(MenuModelPreviewTest, TheDistanceMakesTheModelSpanThePixels) {
    // At that distance the screen's height covers 2 d tan(fov / 2) world units.
    for (const float pixels : {100.0f, 360.0f, 720.0f}) {
        const float d = MenuModelPreview::DistanceToFill(4.0f, pixels, 720.0f, 40.0f);
        const float unitsPerScreen = 2.0f * d * std::tan(20.0f * Mathf::Deg2Rad);
        EXPECT_NEAR(8.0f / unitsPerScreen * 720.0f, pixels, 0.01f) << pixels;
    }
    // No free space still gives a finite distance (the model is then tiny, not undefined).
    EXPECT_TRUE(std::isfinite(MenuModelPreview::DistanceToFill(4.0f, 0.0f, 720.0f, 40.0f)));
}

} // namespace
