#pragma once

#include <string>

enum class RenderTextureFormat { ARGB32 };

// An off-screen colour target a camera can draw into (photos, thumbnails). This is the
// description only; the graphics device creates the GPU side from it when it first draws.
class RenderTexture {
public:
    RenderTexture(int width, int height, int depth,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32);

    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    // Bits of the depth buffer: 0 (none), 16, 24 or 32 (24 + stencil).
    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }

private:
    int width_;
    int height_;
    int depth_;
    RenderTextureFormat format_;
};
