#pragma once

#include "platform/render/Material.h"
#include "platform/ui/UiBatcher.h"

#include <memory>
#include <vector>

class GraphicsDevice;
class Mesh;
class SceneRenderer;

// Draws the screen-space canvases over everything the cameras drew: one pass into the screen
// with pixel coordinates (origin bottom-left), then one draw per batch with the "UI" shader
// (texture x vertex colour, clipped to the batch's clip rectangle).
class UiRenderer {
public:
    explicit UiRenderer(GraphicsDevice& device);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws after the scene renderer's cameras every frame (until this renderer goes).
    void Install(SceneRenderer& scene);
    // Lays out the canvases, batches and draws them; call between the device's BeginFrame and
    // EndFrame (Install does that).
    void Render();

    const UiBatcher& batcher() const { return batcher_; }
    int lastDrawCount() const { return lastDraws_; }

private:
    void DrawBatch(std::size_t index, const UiBatch& batch);

    GraphicsDevice& device_;
    SceneRenderer* installedIn_ = nullptr;
    UiBatcher batcher_;
    std::vector<std::shared_ptr<Mesh>> meshes_;
    std::vector<Material> materials_;
    int lastDraws_ = 0;
};
