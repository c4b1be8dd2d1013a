// The game's own frame: the development scene at 1280 x 720, headless on the GL device.

#include "BenchSupport.h"
#include "GameApp.h"

#include "platform/log/Debug.h"
#include "platform/render/GlDevice.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

GameOptions HeadlessOptions() {
    GameOptions o;
    o.headless = true;
    o.width = 1280;
    o.height = 720;
    o.assetsDir = BenchAssetDir();
    o.dataDir = (std::filesystem::temp_directory_path() / "nail-atelier-bench").string();
    o.scene = "DevScene";
    return o;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in kilobytes
}

// One whole frame (input, updates, render) waited for on the GPU; median and worst as counters.
void BM_DevSceneFrame(benchmark::State& state) {
    QuietLog quiet;
    GameApp app(HeadlessOptions());
    std::string error;
    if (!app.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) { // warm-up: shaders, uploads
        app.Step(1.0f / 60.0f);
    }
    app.glDevice()->Finish();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        app.Step(1.0f / 60.0f);
        app.glDevice()->Finish();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.back();
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_DevSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// From nothing to the first frame on the screen: context, device, shaders, scene, one frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    QuietLog quiet;
    for (auto _ : state) {
        GameApp app(HeadlessOptions());
        std::string error;
        if (!app.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The first scene loads after the first frame and shows in the second.
        app.Step(1.0f / 60.0f);
        app.Step(1.0f / 60.0f);
        app.glDevice()->Finish();
    }
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
