// The look's cost: a design-scene frame at 1280 x 720 with 4 samples a pixel, with and without
// the key light's shadow map (the GPU waited for), and the game logic's CPU per frame alone
// (the same scene on the device without pixels).

#include "BenchSupport.h"
#include "DesignSceneOptions.h"
#include "GameApp.h"

#include "platform/render/GlDevice.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// CPU seconds of every thread of the process so far: the software rasteriser's workers
// included, so a frame's cost shows even while other jobs share the machine's cores.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A data folder of this process's own, removed afterwards: benchmarks of other checkouts
// running at the same time would otherwise find the shared one locked.
class OwnDataFolder {
public:
    OwnDataFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("nail-atelier-look-bench-" + std::to_string(getpid()))) {}
    ~OwnDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

void Frames(benchmark::State& state, GameApp& app) {
    GlDevice* gl = app.glDevice();
    for (int i = 0; i < 10; ++i) {
        app.Step(1.0f / 60.0f);
    }
    if (gl != nullptr) {
        gl->Finish();
    }
    const GlDeviceStats before = gl != nullptr ? gl->stats() : GlDeviceStats{};
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
        if (gl != nullptr) {
            gl->Finish();
        }
    }
    const double frames = double(std::max<std::int64_t>(state.iterations(), 1));
    // All threads' CPU per frame in milliseconds, and the passes' draws and triangles a frame
    // (the shadow map's not counted).
    state.counters["all_cpu_ms"] = (ProcessCpuSeconds() - cpuBefore) * 1e3 / frames;
    if (gl != nullptr) {
        const GlDeviceStats after = gl->stats();
        state.counters["draws"] = double(after.drawCalls - before.drawCalls) / frames;
        state.counters["triangles"] = double(after.triangles - before.triangles) / frames;
    }
}

void RunDesignFrames(benchmark::State& state, GameOptions options) {
    QuietLog quiet;
    const OwnDataFolder data;
    options.dataDir = data.path();
    options.width = 1280;
    options.height = 720;
    GameApp app(options); // goes before its data folder
    std::string error;
    if (!app.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Frames(state, app);
}

void BM_DesignFrameWithShadows(benchmark::State& state) {
    GameOptions o = DesignSceneOptions(false);
    o.samples = 4;
    o.shadows = true;
    RunDesignFrames(state, o);
}
BENCHMARK(BM_DesignFrameWithShadows)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DesignFrameWithoutShadows(benchmark::State& state) {
    GameOptions o = DesignSceneOptions(false);
    o.samples = 4;
    o.shadows = false;
    RunDesignFrames(state, o);
}
BENCHMARK(BM_DesignFrameWithoutShadows)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DesignFrameLogicOnly(benchmark::State& state) {
    RunDesignFrames(state, DesignSceneOptions(true));
}
BENCHMARK(BM_DesignFrameLogicOnly)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
