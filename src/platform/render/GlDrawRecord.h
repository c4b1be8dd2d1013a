#pragma once

#include "platform/math/Matrix4x4.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Mesh;
struct GlProgram;

// One draw resolved to what the GL is given: the program, the mesh's vertex array and range,
// the transform and the material's textures and values. Records compare equal exactly when
// they would draw the same pixels, so a render texture's pass that repeats last frame's
// records keeps its picture instead of drawing it again.
struct GlDrawRecord {
    struct Texture {
        int unit = 0;
        unsigned id = 0;
        std::uint64_t version = 0; // the picture's version (0 for the fallbacks)
        int scaleOffsetLocation = -1;
        float scaleOffset[4] = {};
        bool operator==(const Texture&) const = default;
    };
    struct Value {
        int location = -1;
        int components = 1;
        float value[4] = {};
        bool operator==(const Value&) const = default;
    };

    GlProgram* program = nullptr;
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    unsigned vao = 0;
    std::size_t firstIndex = 0;
    int indexCount = 0;
    Matrix4x4 localToWorld;
    bool mirrored = false;
    // Samples a render texture, whose picture has no version: its pass is always drawn.
    bool samplesTarget = false;
    std::vector<Texture> textures;
    std::vector<Value> values;

    bool operator==(const GlDrawRecord&) const = default;
};
