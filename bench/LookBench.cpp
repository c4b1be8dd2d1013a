// The look's cost: a design-scene frame at 1280 x 720 with 4 samples a pixel, with and without
// the key light's shadow map (the GPU waited for), and the game logic's CPU per frame alone
// (the same scene on the device without pixels).

#include "BenchSupport.h"
#include "DesignSceneOptions.h"
#include "GameApp.h"

#include "platform/render/GlDevice.h"

#include <benchmark/benchmark.h>

namespace {

void RunDesignFrames(benchmark::State& state, GameOptions options) {
    QuietLog quiet;
    options.width = 1280;
    options.height = 720;
    GameApp app(options);
    std::string error;
    if (!app.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) {
        app.Step(1.0f / 60.0f);
    }
    GlDevice* gl = app.glDevice();
    if (gl != nullptr) {
        gl->Finish();
    }
    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
        if (gl != nullptr) {
            gl->Finish();
        }
    }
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
