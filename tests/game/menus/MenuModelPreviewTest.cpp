/*
 * Checks the two calculations that fit the model preview around a card: which part of the screen
 * is free, and what scale makes the model span a given number of pixels. Both are static and need
 * no scene.
 */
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
    // The origin is at the bottom left. Wide: the card ends at 400 + 480 = 880, leaving 1280 - 880
    // = 400 across. Tall: it ends at 420 + 373 = 793, leaving 1280 - 793 = 487 above. A card
    // ending at 1500 is cut to the screen's 1280, so the width is 0 and not negative.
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

TEST(MenuModelPreviewTest, TheScaleMakesTheModelSpanThePixels) {
    // At the preview's distance the screen's height covers 2 d tan(fov / 2) world units.
    const float screenUnits = 2.0f * MenuModelPreview::kDistance * std::tan(20.0f * Mathf::Deg2Rad);
    for (const float pixels : {100.0f, 360.0f, 720.0f}) {
        // The first argument is half the model's size, hence the span of 8 in the check; the 40
        // degree view gives the 20 in the tangent above.
        const float scale = MenuModelPreview::ScaleToFill(4.0f, pixels, 720.0f, 40.0f);
        EXPECT_NEAR(8.0f * scale / screenUnits * 720.0f, pixels, 0.01f) << pixels;
    }
    // No free space makes the model vanish rather than turn inside out.
    EXPECT_EQ(MenuModelPreview::ScaleToFill(4.0f, -5.0f, 720.0f, 40.0f), 0.0f);
}

} // namespace
