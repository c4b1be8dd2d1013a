#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

// The key light's depth map: an orthographic view along the light that just holds the casters'
// bounds, drawn into a depth texture that lit shaders sample with hardware comparison. Needs
// the GL context current for its whole life.
class GlShadowMap {
public:
    // Enough for the soft edge the lit shaders filter; a software rasteriser pays for every texel.
    static constexpr int kSize = 1024;

    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Binds the map's framebuffer and viewport, cleared, for drawing casters with
    // lightViewProjection(); false when it cannot be made.
    bool Begin(Vector3 lightDirection, const Bounds& casters);
    // Ends drawing; the map keeps its picture until the next Begin.
    void End();

    bool valid() const { return valid_; }
    const Matrix4x4& lightViewProjection() const { return viewProjection_; }
    // World space to the map's texture space (xy) and depth (z), all 0 ... 1.
    Matrix4x4 worldToShadow() const;
    // The depth texture (a 1 x 1 one before any map was drawn, so samplers always see one).
    unsigned texture();

private:
    bool Ensure();

    unsigned framebuffer_ = 0;
    unsigned depth_ = 0;
    bool valid_ = false;
    Matrix4x4 viewProjection_ = Matrix4x4::identity();
};
