/*
 * Draws the interface as an overlay pass on top of the scene. Each frame the canvases are laid
 * out, the batcher turns them into batches, and every batch is copied into a mesh and material of
 * its own and drawn in batch order. Meshes and materials are pooled by batch index and outlive the
 * frame.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Mesh.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

UiRenderer::UiRenderer(GraphicsDevice& device) : device_(device) {}

// The overlay callback holds this, so it is replaced with an empty one before the object goes. The
// scene renderer must therefore outlive this one.
UiRenderer::~UiRenderer() {
    if (installedIn_ != nullptr) {
        installedIn_->SetOverlay({});
    }
}

void UiRenderer::Install(SceneRenderer& scene) {
    scene.SetOverlay([this] { Render(); });
    installedIn_ = &scene;
}

void UiRenderer::Render() {
    // Layout comes first, because the batches are built from the rectangles it settles.
    Canvas::ForceUpdateCanvases();
    batcher_.Build();
    lastDraws_ = 0;
    if (batcher_.batchCount() == 0) {
        return;
    }
    const int w = Screen::width();
    const int h = Screen::height();
    RenderPass pass;
    pass.viewport = PixelRect{0, 0, w, h};
    pass.clearDepth = true; // the interface is never hidden by the scene's depth
    pass.overlay = true;
    pass.view = Matrix4x4::identity();
    // One unit is one pixel: on a 1280 x 720 screen, x runs 0 to 1280 and y 0 to 720 from the
    // bottom.
    pass.projection = Matrix4x4::Ortho(0.0f, float(w), 0.0f, float(h), -1.0f, 1.0f);
    device_.BeginPass(pass);
    for (std::size_t i = 0; i < batcher_.batchCount(); ++i) {
        DrawBatch(i, batcher_.batch(i));
    }
}

void UiRenderer::DrawBatch(std::size_t index, const UiBatch& batch) {
    // Grows both pools together, so an index valid for one is valid for the other.
    while (meshes_.size() <= index) {
        meshes_.push_back(std::make_shared<Mesh>("UI batch"));
        materials_.emplace_back("UI");
        materials_.back().name = "UI";
        materials_.back().renderQueue = Material::kTransparentQueue;
    }
    Mesh& mesh = *meshes_[index];
    mesh.Clear();
    mesh.SetVertices(batch.vertices);
    mesh.SetUV(batch.uv);
    mesh.SetColors(batch.colors);
    mesh.SetTriangles(batch.indices, 0, false);
    Material& material = materials_[index];
    // A camera's picture is premultiplied sRGB (glass and polish blend that way), so it takes
    // its own shader; everything else is a straight-alpha picture.
    material.shader = batch.target ? "UIRenderTexture" : "UI";
    material.SetMainTexture(batch.texture);
    material.SetRenderTexture(Material::kMainTex, batch.target);
    // Without a clip the rectangle is made too large to cut anything.
    const Rect clip = batch.clip.value_or(Rect::MinMaxRect(-1e30f, -1e30f, 1e30f, 1e30f));
    material.SetColor("_ClipRect", Color(clip.xMin(), clip.yMin(), clip.xMax(), clip.yMax()));
    DrawCommand command;
    command.mesh = meshes_[index];
    command.material = &material;
    device_.Draw(command);
    ++lastDraws_;
}
