#pragma once

#include "platform/math/Color32.h"
#include "platform/render/EglContext.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// A script of tests/scenarios/ by file name.
inline std::string ScenarioPath(const char* name) {
    return (std::filesystem::path(NA_ASSET_DIR).parent_path() / "tests" / "scenarios" / name)
        .string();
}

// Colours match within a few levels: rasterisers differ.
inline bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Whether a headless OpenGL context can be made here; reason says why not.
inline bool HeadlessGlAvailable(std::string* reason) {
    return EglContext::Create(reason) != nullptr;
}
