/*
 * Checks how anchors, offsets, pivots and canvas scale combine into screen rectangles. A table of
 * placements is laid out on several screens and compared with hand-computed results; further tests
 * resize the screen under a nested rectangle, move single offsets, and call the scaler's formula
 * directly. The screen size has to be set before canvases are updated, because the scale and each
 * stretched size derive from it.
 */
#include "UiTestSupport.h"

#include "platform/ui/CanvasScaler.h"

namespace {

struct Placement {
    const char* name;
    Vector2 anchorMin, anchorMax, position, size, pivot;
};

struct ScreenCase {
    int width, height;
    float match;
};

// Expected screen rectangles per placement, one column per screen case.
struct RectCase {
    Placement placement;
    Rect expected[4];
};

// The two ratios to the reference size are blended by match. In portrait they are 720/1280 =
// 0.5625 and 1280/720 = 1.778, whose product is 1, so an even blend gives scale 1 and a canvas of
// 720 x 1280.
const ScreenCase kScreens[] = {
    {1280, 720, 0.5f},  // the reference resolution: scale 1
    {2560, 1440, 0.5f}, // twice as large: scale 2
    {720, 1280, 0.5f},  // portrait: width halves-ish, height grows, the log blend gives 1
    {720, 1280, 0.0f},  // portrait matching width: scale 0.5625, canvas 1280 x 2275.6
};

// Size adds to the anchor span, and position places the pivot relative to the anchors. For "top
// strip" at scale 1, the width is 1280 - 20 = 1260 around x 640, so it starts at 10; the top edge
// is 720 - 5 = 715, and 80 of height puts the bottom at 635.
const RectCase kCases[] = {
    {{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0.5f, 0.5f}},
     {{540, 310, 200, 100},
      {1080, 620, 400, 200},
      {260, 590, 200, 100},
      {303.75f, 611.875f, 112.5f, 56.25f}}},
    {{"bottom-left", {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}},
     {{10, 20, 100, 50}, {20, 40, 200, 100}, {10, 20, 100, 50}, {5.625f, 11.25f, 56.25f, 28.125f}}},
    {{"top-right", {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1}},
     {{1170, 660, 100, 50},
      {2340, 1320, 200, 100},
      {610, 1220, 100, 50},
      {658.125f, 1246.25f, 56.25f, 28.125f}}},
    // Stretched with offsets: offsetMin (10, 20), offsetMax (-30, -40).
    {{"stretch", {0, 0}, {1, 1}, {-10, -10}, {-40, -60}, {0.5f, 0.5f}},
     {{10, 20, 1240, 660},
      {20, 40, 2480, 1320},
      {10, 20, 680, 1220},
      {5.625f, 11.25f, 697.5f, 1246.25f}}},
    {{"top strip", {0, 1}, {1, 1}, {0, -5}, {-20, 80}, {0.5f, 1}},
     {{10, 635, 1260, 80},
      {20, 1270, 2520, 160},
      {10, 1195, 700, 80},
      {5.625f, 1232.1875f, 708.75f, 45}}},
};

// The parameter is an index that picks both the row of kScreens and the column of
// RectCase::expected, so a new screen needs an entry in both and in the instantiated values.
class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<int> {};

TEST_P(RectLayoutTest, PlacementsGiveTheExpectedScreenRectangles) {
    const ScreenCase screen = kScreens[GetParam()];
    Screen::SetSize(screen.width, screen.height);
    Canvas& canvas = MakeCanvas(screen.match);
    std::vector<RectTransform*> rects;
    for (const RectCase& c : kCases) {
        const Placement& p = c.placement;
        rects.push_back(
            &MakeRect(p.name, canvas, p.anchorMin, p.anchorMax, p.position, p.size, p.pivot));
    }
    Canvas::ForceUpdateCanvases();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(RectNear(rects[i]->worldRect(), kCases[i].expected[GetParam()], 0.02f))
            << kCases[i].placement.name << " on " << screen.width << " x " << screen.height
            << " match " << screen.match;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutTest, ::testing::Values(0, 1, 2, 3));

// The child's anchors cover the left half of a panel 200 wide, giving 100. Doubling both screen
// sides makes the scale 2 for any match value.
TEST_F(UiTest, ChildStretchesWithItsParentWhenTheScreenChanges) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel =
        MakeRect("panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    RectTransform& left = MakeRect("left", panel, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(RectNear(left.worldRect(), {540, 310, 100, 100}));

    Screen::SetSize(2560, 1440);
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(RectNear(left.worldRect(), {1080, 620, 200, 200}));
}

TEST_F(UiTest, OffsetsMoveOneCornerAndKeepTheOther) {
    Canvas& canvas = MakeCanvas();
    RectTransform& r = MakeRect("r", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    r.SetOffsetMin({10, 20});
    EXPECT_TRUE(RectNear(r.worldRect(), {10, 20, 1270, 700}));
    r.SetOffsetMax({-30, -40});
    EXPECT_TRUE(RectNear(r.worldRect(), {10, 20, 1240, 660}));
    EXPECT_EQ(r.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(r.offsetMax(), Vector2(-30, -40));

    // With anchors spanning the 1280-wide canvas, the size delta has to become 300 - 1280 = -980.
    r.SetSizeWithCurrentAnchors(0, 300); // width 300 about the pivot, whatever the anchors
    EXPECT_NEAR(r.worldRect().width, 300.0f, 0.01f);
}

// The blend is linear in the logarithms: 1600 x 300 against 800 x 600 gives ratios 2 and 0.5,
// which cancel to 1, where a plain average would give 1.25. ConstantPixelSize returns scaleFactor
// whatever the screen.
TEST(CanvasScalerTest, ScalesBlendWidthAndHeightInLogSpace) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {800, 600};
    const struct {
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1600, 1200}, 0.0f, 2.0f}, {{1600, 600}, 0.0f, 2.0f},           {{1600, 600}, 1.0f, 1.0f},
        {{1600, 300}, 0.5f, 1.0f},  {{400, 600}, 0.5f, std::sqrt(0.5f)},
    };
    for (const auto& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-5f) << c.screen.x << " x " << c.screen.y;
    }
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_EQ(scaler.ScaleFor({100, 100}), 1.5f);
}

} // namespace
