#pragma once

#include "platform/render/GraphicsDevice.h"

#include <cstddef>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

class Camera;
class GameObject;
class Light;
class Renderer;
class Runtime;

// Draws the loaded scenes through every active camera, the way the runtime's frame does it:
// cameras by depth (each into its target texture or the screen, inside its rect, cleared as its
// clear flags say, showing the layers of its culling mask), objects outside a camera's view
// left out, then per camera
//   - opaque draws (render queue up to 2500) by queue, nearest first;
//   - then transparent draws by sorting order, queue, and farthest first, so blending is right.
// One directional light (the brightest active one) and a sky/ground ambient light the scene.
//
// The app makes one for its device and installs it as the runtime's render hook. While it
// lives it is the current renderer, through which the game reads drawn frames back.
class SceneRenderer {
public:
    explicit SceneRenderer(GraphicsDevice& device);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The renderer made last, while it lives; null otherwise.
    static SceneRenderer* Current();

    // Makes Render() the runtime's render hook (removed again when this renderer goes).
    void Install(Runtime& runtime);
    // One frame: every camera of Camera::allCameras() in turn, then the overlay.
    void Render();
    // Drawn after the cameras, before the frame ends, into the screen: the interface canvases.
    void SetOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }

    // See GraphicsDevice::ReadPixels: source null reads the screen as last drawn.
    bool ReadPixels(const RenderTexture* source, const PixelRect& rect, Texture2D& dest, int destX,
                    int destY);
    GraphicsDevice& device() const { return device_; }

    // Ambient light from above and below, as authored (sRGB).
    Color ambientSky = SceneLighting{}.ambientSky;
    Color ambientGround = SceneLighting{}.ambientGround;
    // See SceneLighting::rimTint.
    Color rimTint = SceneLighting{}.rimTint;

    struct FrameStats {
        int cameras = 0;
        int draws = 0;
        // Renderers a camera would have shown but that lay outside its view.
        int culled = 0;
    };
    const FrameStats& lastFrame() const { return lastFrame_; }

private:
    struct Ancestor;
    struct Frustum;
    struct Item;
    struct Source;
    enum class Kind { Sprite, Line, Mesh, Skinned, Other };

    // What kind of renderer this is, found by dynamic_cast once per concrete type.
    Kind KindOf(const Renderer& renderer);

    void CollectSources(SceneLighting& lighting);
    void CollectFrom(GameObject& object, std::size_t depth, const Light*& key);
    const Matrix4x4& WorldMatrix(std::size_t depth);
    void RenderCamera(Camera& camera, const SceneLighting& lighting);
    void AddItems(const Source& source, const Camera& camera, const Frustum& frustum,
                  std::vector<Item>& items);

    GraphicsDevice& device_;
    Runtime* installedIn_ = nullptr;
    FrameStats lastFrame_;
    std::function<void()> overlay_;
    std::vector<std::pair<const std::type_info*, Kind>> kinds_;
    // Kept between frames so their storage is reused; emptied after use, so no mesh or
    // renderer is held past the frame.
    std::vector<Ancestor> path_; // the objects from a root down to the one being collected
    std::vector<Source> sources_;
    std::vector<Item> items_;
    std::vector<DrawCommand> casters_;
    std::vector<const Material*> materials_;
};
