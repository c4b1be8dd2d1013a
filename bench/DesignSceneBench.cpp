// The design scene: how long it takes to load (scene file, prefabs, meshes, materials, the
// five nails' textures), how much memory the loaded scene holds, and one frame at 1280 x 720.

#include "BenchSupport.h"
#include "DesignSceneOptions.h"
#include "GameApp.h"

#include "platform/log/Debug.h"
#include "platform/render/GlDevice.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The resident set now, from /proc (the peak would include the generator's or earlier runs').
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// The frame in which the scene loads (the load runs after the first frame), without drawing.
// The first iteration also reads the meshes and pictures from disk; later ones find them cached.
void BM_DesignSceneLoad(benchmark::State& state) {
    QuietLog quiet;
    double first = -1.0;
    double before = 0.0;
    double after = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        GameApp app(DesignSceneOptions(true));
        std::string error;
        if (!app.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        before = ResidentMegabytes();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        app.Step(1.0f / 60.0f);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        state.PauseTiming();
        after = ResidentMegabytes();
        if (first < 0.0) {
            first = ms;
        }
        state.ResumeTiming();
    }
    state.counters["first_load_ms"] = first;
    state.counters["scene_MB"] = after - before;
    state.counters["resident_MB"] = after;
}
BENCHMARK(BM_DesignSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening the design scene again in a running game (as going back from the menu does): the
// meshes, pictures and prefab templates are cached, the scene's objects are built anew.
void BM_DesignSceneReload(benchmark::State& state) {
    QuietLog quiet;
    GameApp app(DesignSceneOptions(true));
    std::string error;
    if (!app.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    app.Step(1.0f / 60.0f);
    app.Step(1.0f / 60.0f);
    for (auto _ : state) {
        SceneManager::LoadScene("FARBANJE scena");
        app.Step(1.0f / 60.0f); // the load runs at the end of this frame
    }
}
BENCHMARK(BM_DesignSceneReload)->Unit(benchmark::kMillisecond)->Iterations(10);

// One whole frame of the design scene (hand, whole-hand view), waited for on the GPU.
void BM_DesignSceneFrame(benchmark::State& state) {
    QuietLog quiet;
    GameApp app(DesignSceneOptions(false));
    std::string error;
    if (!app.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) {
        app.Step(1.0f / 60.0f);
    }
    app.glDevice()->Finish();
    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
        app.glDevice()->Finish();
    }
    state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_DesignSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
