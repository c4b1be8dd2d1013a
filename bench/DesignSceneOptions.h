#pragma once

// The design scene as the scene benchmarks start it: headless, hand, brush mode.

#include "BenchSupport.h"
#include "GameOptions.h"

#include <filesystem>

inline GameOptions DesignSceneOptions(bool nullDevice) {
    GameOptions o;
    o.headless = true;
    o.nullDevice = nullDevice;
    o.assetsDir = BenchAssetDir();
    o.dataDir = (std::filesystem::temp_directory_path() / "nail-atelier-bench").string();
    o.scene = "FARBANJE scena";
    o.model = "hand";
    o.mode = "Brush";
    return o;
}
