#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <vector>

class Material;
class Mesh;
class RenderTexture;

// The light every lit shader sees: one directional key light plus a sky/ground ambient.
// Colours are as authored (sRGB); the device converts them for the shaders.
struct SceneLighting {
    bool hasKeyLight = false;
    // The direction the light travels (the light's forward axis), world space.
    Vector3 keyDirection{0.0f, -1.0f, 0.0f};
    Color keyColor = Color::white();
    float keyIntensity = 1.0f;
    Color ambientSky{0.66f, 0.66f, 0.70f, 1.0f};
    Color ambientGround{0.40f, 0.36f, 0.36f, 1.0f};
    // Multiplies the rim light from behind the model (white: the studio's warm rim as it is).
    Color rimTint = Color::white();
};

// One camera's drawing into one target.
struct RenderPass {
    // Null draws into the screen.
    std::shared_ptr<RenderTexture> target;
    // Pixels of the target, origin bottom-left; drawing and clearing stay inside it.
    PixelRect viewport;
    bool clearColor = false;
    bool clearDepth = false;
    Color backgroundColor = Color::black();
    // Scale(1, 1, -1) * worldToCamera, and the GL projection to go with it.
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    Vector3 cameraPosition;
    SceneLighting lighting;
    // Drawn over the finished scene (the interface): on a multisampled screen into its resolved
    // picture, at one sample, and so are the frame's later screen passes. The interface's edges
    // come from its pictures' alpha, not from geometry, and its many layers cost four times as
    // much blending at four samples.
    bool overlay = false;
};

// One sub-mesh drawn with one material. The material must stay alive during the call only;
// the mesh is shared so the device can tell when its GPU copy may go.
struct DrawCommand {
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 localToWorld = Matrix4x4::identity();
};

// What the renderer asks of the GPU. A frame is BeginFrame, any number of passes each followed
// by its draws, then EndFrame. What was drawn into the screen stays readable until the next
// BeginFrame, so end-of-frame tasks can capture it.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    // The screen is Screen::width() x Screen::height() for the whole frame.
    virtual void BeginFrame() = 0;
    virtual void BeginPass(const RenderPass& pass) = 0;
    virtual void Draw(const DrawCommand& command) = 0;
    // Releases the GPU copies of meshes, textures and render textures that no longer exist.
    virtual void EndFrame() = 0;
    // The key light's shadow for the passes that follow in this frame, cast by the opaque lit
    // draws among casters; a device without shadows ignores it. Call it before BeginPass.
    virtual void CastShadows(const SceneLighting& lighting,
                             const std::vector<DrawCommand>& casters) {
        (void)lighting;
        (void)casters;
    }

    // Copies rect of source (null: the screen) into dest with its corner at (destX, destY); row
    // 0 is the bottom row on both sides. Parts outside either picture are left out with an
    // error; false when nothing could be read. Like any pixel write, dest still needs Apply().
    virtual bool ReadPixels(const RenderTexture* source, const PixelRect& rect, Texture2D& dest,
                            int destX, int destY) = 0;

protected:
    // The part of a read that lies inside both pictures: source pixels and where they land.
    struct ReadRegion {
        PixelRect source;
        int destX = 0;
        int destY = 0;
    };
    // Clips a ReadPixels request and logs what had to be left out. Empty source: nothing left.
    static ReadRegion ClipRead(int sourceWidth, int sourceHeight, const PixelRect& rect,
                               const Texture2D& dest, int destX, int destY);
    // Writes rows of region.source.width pixels, bottom row first, into dest; RGB24 keeps its
    // alpha opaque.
    static void WriteRead(const ReadRegion& region, const Color32* rows, Texture2D& dest);
};
