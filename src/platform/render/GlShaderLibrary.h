#pragma once

#include "platform/render/ShaderSource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A linked program with what the device needs to feed it. Locations are -1 for uniforms the
// program does not use.
// The texture unit the key light's shadow map is bound to; material samplers stay below it.
inline constexpr int kShadowUnit = 15;

struct GlProgram {
    std::string name;
    unsigned id = 0;
    RenderState state;

    // Per-draw and per-pass inputs every shader may declare (see Common.glsl).
    int objectToWorld = -1;
    int normalToWorld = -1;
    int matrixV = -1;
    int matrixP = -1;
    int matrixVP = -1;
    int cameraPosition = -1;
    int lightDirection = -1;
    int lightColor = -1;
    int ambientSky = -1;
    int ambientGround = -1;
    int rimTint = -1;
    int fillDirection = -1;    // na_FillDirection: world, towards the studio's fill light
    int rimDirection = -1;     // na_RimDirection: towards the rim light
    int softboxDirection = -1; // na_SoftboxDirection: towards the softbox over the camera
    int shadowMap = -1;        // sampler2DShadow na_ShadowMap, on kShadowUnit
    int worldToShadow = -1;    // na_WorldToShadow
    int shadowStrength = -1;   // na_ShadowStrength: 0 without a shadow map this pass

    // Material inputs, found by the program's own uniform names.
    struct Sampler {
        std::string property;
        int unit = 0;
        // "<property>_ST": texture scale in xy, offset in zw.
        int scaleOffset = -1;
        DefaultTexture fallback = DefaultTexture::White;
    };
    struct Value {
        std::string property;
        int location = -1;
        int components = 1; // 1 for a float, 4 for a colour
        float fallback[4] = {};
    };
    std::vector<Sampler> samplers;
    std::vector<Value> values;

    // Which pass the per-pass inputs were last set for.
    std::uint64_t passSerial = 0;
};

// Loads, compiles and links shaders by name from one folder, once each. Needs the GL context
// current for its whole life.
class GlShaderLibrary {
public:
    explicit GlShaderLibrary(std::string folder);
    ~GlShaderLibrary();
    GlShaderLibrary(const GlShaderLibrary&) = delete;
    GlShaderLibrary& operator=(const GlShaderLibrary&) = delete;

    // A shader that cannot be read, compiled or linked logs one error naming it and the reason,
    // then draws in the plain magenta of the error program.
    GlProgram& Get(std::string_view name);
    bool IsErrorProgram(const GlProgram& program) const { return &program == error_.get(); }
    const std::string& folder() const { return folder_; }

private:
    std::unique_ptr<GlProgram> Build(std::string_view name);

    std::string folder_;
    std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> programs_;
    std::unique_ptr<GlProgram> error_;
};
