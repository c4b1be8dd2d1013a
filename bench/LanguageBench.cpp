// Switching language in the design scene: reading the language file (Arabic shaped as it is
// read) and writing every collected text with its font, and the same followed by the frame that
// lays out and shapes the visible texts again. Each iteration takes the next language of a
// cycle through the scripts the game draws.

#include "BenchSupport.h"
#include "DesignSceneOptions.h"
#include "GameApp.h"

#include "game/text/LanguageManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

const std::array<std::string, 6> kCycle = {"ar", "jp", "de", "ru", "ko", "el"};

std::unique_ptr<GameApp> StartDesignScene(benchmark::State& state) {
    auto app = std::make_unique<GameApp>(DesignSceneOptions(true));
    std::string error;
    if (!app->Start(&error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    for (int i = 0; i < 10; ++i) {
        app->Step(1.0f / 60.0f);
    }
    if (LanguageManager::Instance() == nullptr) {
        state.SkipWithError("the design scene has no language manager");
        return nullptr;
    }
    return app;
}

void BM_LanguageSwitch(benchmark::State& state) {
    QuietLog quiet;
    const std::unique_ptr<GameApp> app = StartDesignScene(state);
    if (!app) {
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        LanguageManager::Instance()->SetLanguage(kCycle[next++ % kCycle.size()]);
    }
    state.counters["texts"] = double(LanguageManager::textForTranslation.size());
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

void BM_LanguageSwitchAndFrame(benchmark::State& state) {
    QuietLog quiet;
    const std::unique_ptr<GameApp> app = StartDesignScene(state);
    if (!app) {
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        LanguageManager::Instance()->SetLanguage(kCycle[next++ % kCycle.size()]);
        app->Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LanguageSwitchAndFrame)->Unit(benchmark::kMillisecond);

// The same frame without a switch, to tell the switch's share.
void BM_LanguageFrameWithoutSwitch(benchmark::State& state) {
    QuietLog quiet;
    const std::unique_ptr<GameApp> app = StartDesignScene(state);
    if (!app) {
        return;
    }
    for (auto _ : state) {
        app->Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LanguageFrameWithoutSwitch)->Unit(benchmark::kMillisecond);

} // namespace
