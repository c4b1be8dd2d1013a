/*
 * Checks how UI graphics are grouped into batches and drawn. Tests build a small hierarchy,
 * refresh the canvases, rebuild the batcher and compare the number of quads in each batch, which
 * shows both grouping and draw order. Texture, clip rectangle, canvas and overlap decide where a
 * batch ends. The last test goes through SceneRenderer and UiRenderer on a recording device
 * instead of using the batcher directly.
 */
#include "UiTestSupport.h"

#include "platform/render/NullDevice.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiRenderer.h"

#include <memory>

namespace {

class UiBatcherTest : public UiTest {
protected:
    Image& Sprited(const std::string& name, Component& parent, Rect r,
                   const std::shared_ptr<Texture2D>& texture) {
        Image& image = MakeImage(name, parent, r);
        image.sprite = Sprite{name, texture, Rect(0, 0, 8, 8)};
        return image;
    }

    // Canvases are updated before Build so that the batches reflect the latest changes to the
    // hierarchy. Each call rebuilds, so a later look at batcher.batch(i) refers to the state at
    // the last call.
    std::vector<int> QuadsPerBatch() {
        Canvas::ForceUpdateCanvases();
        batcher.Build();
        std::vector<int> out;
        for (std::size_t i = 0; i < batcher.batchCount(); ++i) {
            out.push_back(batcher.batch(i).quadCount());
        }
        return out;
    }

    Canvas& canvas = MakeCanvas();
    // Two separate texture objects of equal size: what keeps their images in different batches is
    // the texture's identity, not its content.
    std::shared_ptr<Texture2D> a = std::make_shared<Texture2D>(8, 8);
    std::shared_ptr<Texture2D> b = std::make_shared<Texture2D>(8, 8);
    UiBatcher batcher;
};

TEST_F(UiBatcherTest, ElementsShareABatchUnlessAnOverlapForbidsIt) {
    // Side by side, alternating textures: nothing overlaps, so two batches suffice.
    Sprited("a1", canvas, {0, 0, 50, 50}, a);
    Sprited("b1", canvas, {60, 0, 50, 50}, b);
    Sprited("a2", canvas, {120, 0, 50, 50}, a);
    Sprited("b2", canvas, {180, 0, 50, 50}, b);
    // a2 comes after b1 in the hierarchy but still joins a1's batch, which is drawn earlier.
    EXPECT_EQ(QuadsPerBatch(), (std::vector<int>{2, 2}));

    // a3 covers b1, so it must draw after b1's batch: a third batch.
    Sprited("a3", canvas, {70, 10, 20, 20}, a);
    EXPECT_EQ(QuadsPerBatch(), (std::vector<int>{2, 2, 1}));
}

TEST_F(UiBatcherTest, ClipStateSplitsBatchesAndHidesWhatLiesOutside) {
    RectTransform& mask = MakeBox("Mask", canvas, {0, 0, 100, 100});
    mask.gameObject().AddComponent<RectMask2D>();
    Sprited("inside", mask, {10, 10, 20, 20}, a);
    Sprited("outside", mask, {300, 300, 20, 20}, a); // wholly clipped: left out
    Sprited("free", canvas, {200, 0, 20, 20}, a);
    // All three images share one texture, so only the clip can separate "inside" from "free".
    EXPECT_EQ(QuadsPerBatch(), (std::vector<int>{1, 1}));
    ASSERT_TRUE(batcher.batch(0).clip.has_value());
    EXPECT_TRUE(RectNear(*batcher.batch(0).clip, {0, 0, 100, 100}));
    EXPECT_FALSE(batcher.batch(1).clip.has_value());

    // A group that ignores its parents' groups is still clipped by the mask above it.
    mask.GetComponent<RectMask2D>()
        ->transform()
        .GetChild(1)
        ->gameObject()
        .AddComponent<CanvasGroup>()
        .ignoreParentGroups = true;
    // Child 1 is "outside". Had its group escaped the mask, its quad would appear and change these
    // counts.
    EXPECT_EQ(QuadsPerBatch(), (std::vector<int>{1, 1}));
}

TEST_F(UiBatcherTest, GroupAlphaFadesVerticesAndZeroAlphaDrawsNothing) {
    RectTransform& panel = MakeBox("Panel", canvas, {0, 0, 400, 400});
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    Image& image = MakeImage("Image", panel, {0, 0, 10, 10});
    image.color = Color(1, 0, 0, 0.5f);
    EXPECT_EQ(QuadsPerBatch(), (std::vector<int>{1}));
    // Image alpha 0.5 times group alpha 0.5 gives 0.25; the colour channels are not multiplied.
    EXPECT_EQ(batcher.batch(0).colors[0], Color(1, 0, 0, 0.25f));
    group.alpha = 0.0f;
    EXPECT_TRUE(QuadsPerBatch().empty());
}

// The images share a texture and do not overlap, so only the canvas boundary keeps them apart.
// "onTop" is created first, yet batch 0 holds the quad at x 100, which belongs to "below".
TEST_F(UiBatcherTest, CanvasesDrawInSortingOrderAndNeverMerge) {
    Canvas& top = MakeCanvas(0.5f, 5);
    Sprited("onTop", top, {0, 0, 10, 10}, a);
    Sprited("below", canvas, {100, 100, 10, 10}, a);
    EXPECT_EQ(QuadsPerBatch(), (std::vector<int>{1, 1}));
    EXPECT_NEAR(batcher.batch(0).vertices[0].x, 100.0f, 1e-4f);
}

TEST_F(UiBatcherTest, ImageTypesFillTheirRectangle) {
    auto tex = std::make_shared<Texture2D>(32, 32);
    Image& image = Sprited("img", canvas, {0, 0, 200, 100}, tex);
    image.sprite->rect = Rect(0, 0, 32, 16); // aspect 2:1

    // Rebuilds the batches, then takes vertices 0 and 2 of each group of four as opposite corners
    // of the quad.
    const auto quadRects = [this]() {
        QuadsPerBatch();
        std::vector<Rect> out;
        const UiBatch& batch = batcher.batch(0);
        for (int q = 0; q < batch.quadCount(); ++q) {
            const Vector3 lo = batch.vertices[std::size_t(q) * 4];
            const Vector3 hi = batch.vertices[std::size_t(q) * 4 + 2];
            out.push_back(Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y));
        }
        return out;
    };

    image.preserveAspect = true;
    image.rectTransform()->SetSizeDelta({200, 200});
    auto rects = quadRects();
    ASSERT_EQ(rects.size(), 1u);
    // The 2:1 sprite in a 200 x 200 box is limited by the width, so the height becomes 100.
    EXPECT_TRUE(RectNear(rects[0], {0, 0, 200, 100})); // kept at the pivot, the bottom-left

    image.preserveAspect = false;
    image.rectTransform()->SetSizeDelta({200, 100});
    image.type = Image::Type::Filled;
    image.fillAmount = 0.25f;
    image.fillOrigin = Image::FillOrigin::End;
    rects = quadRects();
    ASSERT_EQ(rects.size(), 1u);
    // A quarter of 200 is 50, measured from the right end, hence x 150. The u coordinate starts at
    // 0.75 because the sprite is cropped, not squeezed.
    EXPECT_TRUE(RectNear(rects[0], {150, 0, 50, 100}));
    EXPECT_NEAR(batcher.batch(0).uv[0].x, 0.75f, 1e-5f);

    image.type = Image::Type::Sliced;
    image.border = Vector4(4, 4, 4, 4); // sprite pixels at 100 per unit: 4 canvas units
    rects = quadRects();
    ASSERT_EQ(rects.size(), 9u);
    EXPECT_TRUE(RectNear(rects[0], {0, 0, 4, 4}));
    // Quad 4 is the centre: 200 - 2 * 4 = 192 by 100 - 2 * 4 = 92. The fill amount left at 0.25
    // has no effect on a sliced image.
    EXPECT_TRUE(RectNear(rects[4], {4, 4, 192, 92}));
    EXPECT_NEAR(batcher.batch(0).uv[4 * 4].x, 4.0f / 32.0f, 1e-5f);
    image.fillCenter = false;
    EXPECT_EQ(quadRects().size(), 8u);
}

TEST_F(UiBatcherTest, RendererDrawsOneUiPassAfterTheCameras) {
    Sprited("a1", canvas, {0, 0, 50, 50}, a);
    Sprited("b1", canvas, {60, 0, 50, 50}, b);
    NullDevice device;
    SceneRenderer scene(device);
    UiRenderer ui(device);
    ui.Install(scene);
    // The test itself neither updates canvases nor builds batches; rendering the scene has to
    // bring that about through the installed UI renderer.
    scene.Render();
    ASSERT_EQ(device.passes().size(), 1u);
    const RecordedPass& pass = device.passes()[0];
    EXPECT_EQ(pass.pass.target, nullptr);
    EXPECT_EQ(pass.pass.viewport.width, 1280);
    // One draw for each texture.
    ASSERT_EQ(pass.draws.size(), 2u);
    EXPECT_EQ(pass.draws[0].shader, "UI");
    EXPECT_EQ(ui.lastDrawCount(), 2);
}

} // namespace
