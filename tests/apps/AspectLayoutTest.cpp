/*
 * Checks how the design scene's panels are placed when the screen changes between landscape and
 * portrait. The helpers look up objects by scene path and read their world rectangles, which are
 * in screen pixels with y growing upwards. One test switches back and forth and compares with the
 * starting layout; the other starts in portrait.
 */
#include "DesignSceneFixture.h"

#include "platform/math/Rect.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

namespace aspect_layout_test {

// Listed in bar order: the portrait check walks them left to right, so reordering the names breaks
// it.
const std::vector<std::string> kModes = {"SkinColor", "NailShape", "Ombre", "Stencil", "Brush",
                                         "Jewling",   "Sticker",   "Ring",  "Tattoo"};
const std::string kList = "Canvas/ScrollMenu/Scroll View";
const std::string kColoring = "Canvas/ColoringMenu/Background";

// The path must exist and carry a RectTransform, since both results are dereferenced unchecked.
RectTransform& RectOf(const std::string& path) {
    return *dynamic_cast<RectTransform*>(&GameObject::Find(path)->transform());
}

Rect ScreenRectOf(const std::string& path) {
    return RectOf(path).worldRect();
}

std::string ModePath(const std::string& mode) {
    return "Canvas/ModeBar/Mode_" + mode;
}

bool InsideScreen(const Rect& r) {
    return r.xMin() >= 0.0f && r.yMin() >= 0.0f && r.xMax() <= float(Screen::width()) &&
           r.yMax() <= float(Screen::height());
}

// Everything the layout moves, as screen rectangles.
std::vector<Rect> Placed() {
    std::vector<std::string> paths = {"Canvas/ModeBar", kList, kColoring};
    for (const std::string& mode : kModes) {
        paths.push_back(ModePath(mode));
    }
    std::vector<Rect> rects;
    for (const std::string& path : paths) {
        rects.push_back(ScreenRectOf(path));
    }
    return rects;
}

// The size is set directly on Screen, and the frames that follow give the layout time to react.
void Resize(DesignScene& scene, int width, int height) {
    Screen::SetSize(width, height);
    scene.Frames(30); // the panels' animators settle again
}

void ExpectPortraitLayout() {
    const Rect bar = ScreenRectOf("Canvas/ModeBar");
    EXPECT_TRUE(InsideScreen(bar));
    EXPECT_LT(bar.yMin(), 0.05f * float(Screen::height())) << "along the bottom edge";
    // Starting at zero makes the first button's test the same as being inside the left edge.
    float lastRight = 0.0f;
    for (const std::string& mode : kModes) {
        SCOPED_TRACE(mode);
        const Rect button = ScreenRectOf(ModePath(mode));
        EXPECT_TRUE(InsideScreen(button));
        EXPECT_FLOAT_EQ(button.yMin(), ScreenRectOf(ModePath(kModes[0])).yMin()) << "one row";
        EXPECT_GE(button.xMin(), lastRight) << "left to right without overlap";
        lastRight = button.xMax();
        // This is the size in the button's own units, before canvas scaling, unlike the pixel
        // rectangles above.
        EXPECT_GE(RectOf(ModePath(mode)).rect().width, 72.0f);
        EXPECT_GE(RectOf(ModePath(mode)).rect().height, 72.0f);
    }
    const Rect list = ScreenRectOf(kList);
    EXPECT_GE(list.yMin(), bar.yMax()) << "the item list above the bar";
    EXPECT_GE(ScreenRectOf(kColoring).yMin(), list.yMax()) << "the colouring panel above the list";
}

TEST(AspectLayoutTest, PortraitRowsTheModeBarAlongTheBottomAndLandscapeKeepsTheSceneFile) {
    // The brush mode shows the bar, the list and the colouring panel together.
    DesignScene scene(true, 1280, 720, "Brush");
    ASSERT_TRUE(scene.started());
    const std::vector<Rect> landscape = Placed();
    // The scene file's landscape: the bar a column at the left edge.
    EXPECT_LT(ScreenRectOf("Canvas/ModeBar").xMax(), 0.1f * 1280.0f);
    // With y upwards, the last mode lying wholly below the first shows that the bar runs down the
    // screen.
    EXPECT_LT(ScreenRectOf(ModePath("Tattoo")).yMax(), ScreenRectOf(ModePath("SkinColor")).yMin());

    // The second round catches offsets that build up, or a saved layout that is overwritten by the
    // first switch.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Resize(scene, 720, 1280);
        ExpectPortraitLayout();
        Resize(scene, 1280, 720);
        const std::vector<Rect> back = Placed();
        ASSERT_EQ(back.size(), landscape.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            // The landscape values must be restored exactly, not nearly. The index follows Placed:
            // 0 to 2 are the bar, list and colouring panel, and 3 onwards the modes, so 5 is
            // Ombre.
            EXPECT_EQ(back[i].min(), landscape[i].min()) << i;
            EXPECT_EQ(back[i].max(), landscape[i].max()) << i;
        }
    }
}

TEST(AspectLayoutTest, ADesignSceneStartedInPortraitHasItsBarAtTheBottom) {
    DesignScene scene(false, 720, 1280, "Brush");
    ASSERT_TRUE(scene.started());
    scene.Frames(30);
    ExpectPortraitLayout();
}

} // namespace aspect_layout_test
