#pragma once

#include "platform/render/GraphicsDevice.h"

#include <map>
#include <string>
#include <vector>

// A draw as the null device saw it. The pointers identify objects only while they live; the
// names and values are copies.
struct RecordedDraw {
    const Mesh* mesh = nullptr;
    std::string meshName;
    int subMesh = 0;
    const Material* material = nullptr;
    std::string materialName;
    std::string shader;
    int renderQueue = 0;
    Matrix4x4 localToWorld;
};

struct RecordedPass {
    RenderPass pass;
    std::vector<RecordedDraw> draws;
};

// A device without pixels for logic tests: it records the passes and draws of the current frame
// (BeginFrame forgets the previous one). Nothing is rasterised, so a read gives the colour the
// target was last cleared to (transparent black before any clear).
class NullDevice : public GraphicsDevice {
public:
    void BeginFrame() override;
    void BeginPass(const RenderPass& pass) override;
    void Draw(const DrawCommand& command) override;
    void EndFrame() override;
    bool ReadPixels(const RenderTexture* source, const PixelRect& rect, Texture2D& dest, int destX,
                    int destY) override;

    const std::vector<RecordedPass>& passes() const { return passes_; }
    // Every draw of the frame in submission order.
    std::vector<RecordedDraw> draws() const;
    int framesBegun() const { return framesBegun_; }

private:
    struct TargetState {
        std::weak_ptr<RenderTexture> owner;
        Color cleared = Color::clear();
    };

    std::vector<RecordedPass> passes_;
    // Keyed by target; the screen is the null key.
    std::map<const RenderTexture*, TargetState> targets_;
    int framesBegun_ = 0;
};
