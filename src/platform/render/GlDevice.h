#pragma once

#include "platform/render/GlDrawRecord.h"
#include "platform/render/GlMeshCache.h"
#include "platform/render/GlShaderLibrary.h"
#include "platform/render/GlShadowCasters.h"
#include "platform/render/GlShadowMap.h"
#include "platform/render/GlTargetCache.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/GraphicsDevice.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct GlDeviceOptions {
    // Empty: <Application::assetsPath()>/shaders.
    std::string shaderFolder;
    // Samples of the screen's colour and depth; reads and presents see the resolved picture.
    int screenSamples = 1;
    // Whether CastShadows draws the key light's shadow map (off: lit shaders see no shadow).
    bool shadows = true;
};

struct GlDeviceStats {
    std::uint64_t frames = 0;
    std::uint64_t passes = 0;
    // Render-texture passes that kept last time's picture instead of drawing it again.
    std::uint64_t passesKept = 0;
    std::uint64_t drawCalls = 0;
    std::uint64_t triangles = 0;
    std::uint64_t meshUploads = 0;
    TextureUploadStats textures;
};

// The OpenGL 3.3 core device. The screen is an off-screen framebuffer of the screen's size, so a
// windowless run draws and reads exactly like a windowed one; the window copies it out with
// PresentTo before swapping.
//
// Needs the GL context that was current at Create to stay current for the device's whole life
// (EglContext when headless, the window's otherwise).
class GlDevice : public GraphicsDevice {
public:
    // Null, with the reason in *error when given, when no current context offers 3.3 core.
    static std::unique_ptr<GlDevice> Create(GlDeviceOptions options = {},
                                            std::string* error = nullptr);
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    void BeginFrame() override;
    void BeginPass(const RenderPass& pass) override;
    void Draw(const DrawCommand& command) override;
    void EndFrame() override;
    void CastShadows(const SceneLighting& lighting,
                     const std::vector<DrawCommand>& casters) override;
    bool ReadPixels(const RenderTexture* source, const PixelRect& rect, Texture2D& dest, int destX,
                    int destY) override;

    // Copies the screen into framebuffer (0: the window's), scaled to width x height.
    void PresentTo(unsigned framebuffer, int width, int height);
    // Waits until the GPU has finished everything sent so far.
    void Finish();

    GlDeviceStats stats() const;
    // The GPU copy of a texture that has been drawn (empty otherwise).
    std::vector<Color32> DownloadTexture(const Texture2D& texture) const {
        return textures_.Download(texture);
    }
    std::size_t residentMeshes() const { return meshes_.size(); }
    std::size_t residentTextures() const { return textures_.size(); }
    std::size_t residentTargets() const { return targets_.size(); }
    // The driver's renderer string, e.g. "llvmpipe (...)".
    std::string renderer() const;

private:
    explicit GlDevice(GlDeviceOptions options);

    // What the lit shaders see during a pass, converted once per pass.
    struct PassInputs {
        Matrix4x4 view;
        Matrix4x4 projection;
        Matrix4x4 viewProjection;
        Vector3 cameraPosition;
        Vector3 lightDirection;
        Vector3 lightColor;
        Vector3 ambientSky;
        Vector3 ambientGround;
        Vector3 rimTint;
        // The studio lights, fixed to the camera, in world space.
        Vector3 fillDirection;
        Vector3 rimDirection;
        Vector3 softboxDirection;
        bool operator==(const PassInputs&) const = default;
    };

    // A pass into a render texture, held back until it ends: drawn only when it differs from
    // the last one drawn into that texture (the interface's model previews rarely change, and
    // on the software rasteriser their vertex work costs more than the hand's).
    struct TargetPass {
        std::weak_ptr<RenderTexture> target;
        unsigned framebuffer = 0;
        std::uint64_t framebufferSerial = 0;
        PixelRect viewport;
        bool clearColor = false;
        bool clearDepth = false;
        Color backgroundColor;
        PassInputs inputs;
        bool shadow = false;
        std::vector<GlDrawRecord> draws;

        bool SameDrawing(const TargetPass& other) const;
        bool Cacheable() const;
    };

    bool EnsureScreen();
    void SetPassInputs(GlProgram& program);
    void SetObjectInputs(const GlProgram& program, const Matrix4x4& localToWorld);
    void ResolveMaterial(const GlProgram& program, const Material& material, GlDrawRecord& record);
    void Execute(const GlDrawRecord& record);
    void FinishTargetPass();
    void ApplyState(const RenderState& state, bool mirrored);
    void Clear(bool color, bool depth, Color background);
    void RestorePassTarget();
    void BindShadow(const GlProgram& program);
    void DrawCasters(const GlProgram& depth, const std::vector<const DrawCommand*>& cast);

    GlDeviceOptions options_;
    std::unique_ptr<GlShaderLibrary> shaders_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GlTargetCache targets_;
    GlFramebuffer screen_;
    GlShadowMap shadow_;
    // What the shadow map holds, and whether this frame's passes see it.
    GlShadowCasters shadowCasters_;
    std::uint64_t shadowDrawnFrame_ = 0; // the frame (stats_.frames) the map was last drawn in
    bool shadowShown_ = false;
    // The render-texture pass being recorded, and what each texture was last drawn from.
    std::optional<TargetPass> pendingTarget_;
    std::map<const RenderTexture*, TargetPass> drawnTargets_;

    bool inPass_ = false;
    unsigned passFramebuffer_ = 0;
    std::uint64_t passSerial_ = 0;
    PassInputs pass_;
    // The state last set on the context; empty when unknown.
    std::optional<RenderState> appliedState_;
    bool appliedMirrored_ = false;
    GlDeviceStats stats_;
};
