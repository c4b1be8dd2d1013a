// Taking a photo in the design scene on headless GL at 1920 x 1080: from the press to
// "SaveForShare.png" written, the five frames of the capture included (the frames themselves
// are drawn as usual, one of them without the interface).

#include "DesignSceneOptions.h"
#include "GameApp.h"

#include "game/core/GameState.h"
#include "game/core/SC.h"
#include "game/menus/MenuManager.h"
#include "platform/log/Debug.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_TakePhoto(benchmark::State& state) {
    LogCapture quiet;
    GameOptions o = DesignSceneOptions(false);
    o.mode = "SkinColor";
    o.width = 1920;
    o.height = 1080;
    {
        GameApp app(o);
        std::string error;
        if (!app.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 60; ++i) {
            app.Step(1.0f / 60.0f);
        }
        MenuManager* menu = SC::menuManager.get();
        if (menu == nullptr) {
            state.SkipWithError("no design scene");
            return;
        }
        menu->ShowPhotoScreen();
        // What the photo adds to its frames: the same number of frames without it.
        double plainSeconds = 0.0;
        double photoSeconds = 0.0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            menu->CreatePhoto();
            int frames = 0;
            while (menu->PhotoCaptureRunning()) {
                app.Step(1.0f / 60.0f);
                ++frames;
            }
            photoSeconds += Seconds(start);
            state.PauseTiming();
            start = std::chrono::steady_clock::now();
            for (int i = 0; i < frames; ++i) {
                app.Step(1.0f / 60.0f);
            }
            plainSeconds += Seconds(start);
            state.ResumeTiming();
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["photo_ms"] = photoSeconds / n * 1000.0;
        state.counters["same_frames_without_photo_ms"] = plainSeconds / n * 1000.0;
        state.counters["capture_ms"] = (photoSeconds - plainSeconds) / n * 1000.0;
    }
    GameState::Reset();
}
BENCHMARK(BM_TakePhoto)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
