/*
 * Checks Text from string to drawn quads: glyph layout, preferred size, best fit, on-screen font
 * size and right-to-left lines. The fixture keeps a TextEngine alive beside a canvas, and labels
 * use it without being handed it. Tests either update the canvases and inspect rectangles or
 * batches, or call Layout directly; the last one runs without an engine.
 */
#include "UiTestSupport.h"

#include "platform/text/GlyphAtlas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/UiBatcher.h"

#include <memory>

namespace {

class TextTest : public UiTest {
protected:
    Text& MakeText(const std::string& value, Rect r, int size = 20) {
        Text& t = MakeBox("Label", canvas, r).gameObject().AddComponent<Text>();
        t.text = value;
        t.fontSize = size;
        return t;
    }

    // Exists for the whole test, because labels lay out their text through it.
    TextEngine engine;
    Canvas& canvas = MakeCanvas();
};

TEST_F(TextTest, LabelDrawsOneQuadPerVisibleGlyphFromTheAtlas) {
    Text& label = MakeText("Hi there", {100, 100, 300, 50});
    Canvas::ForceUpdateCanvases();
    UiBatcher batcher;
    batcher.Build();
    ASSERT_EQ(batcher.batchCount(), 1u);
    EXPECT_EQ(batcher.batch(0).quadCount(), 7); // the space draws nothing
    // Compares addresses: the batch must draw from the engine's own first atlas page, not from a
    // copy.
    EXPECT_EQ(batcher.batch(0).texture.get(), &engine.atlas().page(0));
    const Rect rect = label.rectTransform()->worldRect();
    for (const Vector3& v : batcher.batch(0).vertices) {
        EXPECT_GE(v.x, rect.xMin());
        EXPECT_LE(v.y, rect.yMax()); // upper-left aligned, inside the top edge
    }
}

TEST_F(TextTest, PreferredSizeDrivesAContentSizeFitter) {
    Text& label = MakeText("Short", {0, 0, 10, 10});
    auto& fitter = label.gameObject().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    const Rect shortRect = label.rectTransform()->worldRect();
    // The label starts as a 10 x 10 box, so these bounds hold only if the fitter has resized it.
    EXPECT_GT(shortRect.width, 20.0f);
    EXPECT_GT(shortRect.height, 15.0f);
    label.text = "A much longer label";
    Canvas::ForceUpdateCanvases();
    EXPECT_GT(label.rectTransform()->worldRect().width, shortRect.width * 2.0f);
    EXPECT_NEAR(label.rectTransform()->worldRect().height, shortRect.height, 0.5f);
}

TEST_F(TextTest, BestFitShrinksTextToItsRectangle) {
    Text& label = MakeText("Fit this sentence in", {0, 0, 120, 30});
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 8;
    label.resizeTextMaxSize = 40;
    const TextLayoutResult* layout = label.Layout();
    ASSERT_NE(layout, nullptr);
    // Copied out as a number, so that the second Layout call cannot change the value it is
    // compared with.
    const int small = layout->fontSize;
    EXPECT_LT(small, 40);
    EXPECT_GE(small, 8);
    label.rectTransform()->SetSizeDelta({600, 60});
    EXPECT_GT(label.Layout()->fontSize, small);
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheirOnScreenSize) {
    Text& label = MakeText("Sharp", {0, 0, 300, 60}, 20);
    EXPECT_EQ(label.Layout()->fontSize, 20);
    Screen::SetSize(2560, 1440); // canvas scale 2
    Canvas::ForceUpdateCanvases();
    // The layout's size is in screen pixels: 20 canvas units at scale 2 give 40, while
    // label.fontSize stays 20.
    EXPECT_EQ(label.Layout()->fontSize, 40);
}

TEST_F(TextTest, LogicalRightToLeftLinesStartAtTheRight) {
    Text& label = MakeText("\u0645\u0631\u062d\u0628\u0627", {0, 0, 400, 60}); // "hello" in Arabic
    label.direction = TextDirection::Logical;
    label.alignment = TextAnchor::UpperRight;
    const TextLayoutResult* layout = label.Layout();
    ASSERT_NE(layout, nullptr);
    ASSERT_FALSE(layout->glyphs.empty());
    // The box spans x 0 to 400, so a first glyph beyond 300 lies in its right-hand quarter.
    EXPECT_GT(layout->glyphs.front().screen.x, 300.0f);
    EXPECT_EQ(layout->lines.front().missingGlyphs, 0);
}

// A plain TEST without the fixture, so no TextEngine exists. Both the geometry and the preferred
// width must then come out empty rather than fail.
TEST(TextWithoutEngineTest, DrawsNothingAndAsksForNoSpace) {
    Runtime runtime;
    runtime.CreateScene("UI", 0);
    GameObject* go = GameObject::Create("Label");
    go->AddComponent<RectTransform>();
    Text& label = go->AddComponent<Text>();
    label.text = "nothing";
    UiGeometry geometry;
    label.Populate(geometry);
    EXPECT_TRUE(geometry.parts.empty());
    EXPECT_EQ(label.GetPreferredSize(0), 0.0f);
}

} // namespace
