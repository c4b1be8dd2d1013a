// The design scene's item list: opening the list of 63 polishes, each card with its live 3D
// bottle, the first time (the cards are built) and again (the cards are kept), and a whole
// frame with the list open, every card's camera drawing its bottle.

#include "BenchSupport.h"
#include "DesignSceneOptions.h"
#include "GameApp.h"

#include "game/core/LakItem.h"
#include "game/core/SC.h"
#include "game/menus/ScrollManager.h"
#include "game/storage/Parser.h"
#include "platform/render/GlDevice.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr std::size_t kPolishes = 63;

// The design scene with exactly 63 polishes in the catalogue (the packaged ones, repeated).
std::unique_ptr<GameApp> StartWithPolishes(benchmark::State& state, bool nullDevice) {
    auto app = std::make_unique<GameApp>(DesignSceneOptions(nullDevice));
    std::string error;
    if (!app->Start(&error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    for (int i = 0; i < 10; ++i) {
        app->Step(1.0f / 60.0f);
    }
    const auto polishes = Parser::GetCategoryShop<LakItem>("LAKOVI");
    if (!polishes || polishes->empty() || !SC::scrollManger) {
        state.SkipWithError("the design scene has no polishes or no item list");
        return nullptr;
    }
    const std::size_t packaged = polishes->size();
    polishes->resize(kPolishes);
    for (std::size_t i = packaged; i < kPolishes; ++i) {
        (*polishes)[i] = std::make_shared<LakItem>(*(*polishes)[i % packaged]);
    }
    return app;
}

void BM_ItemListOpenPolishesFirstTime(benchmark::State& state) {
    QuietLog quiet;
    const std::unique_ptr<GameApp> app = StartWithPolishes(state, true);
    if (!app) {
        return;
    }
    for (auto _ : state) {
        SC::scrollManger->lastRefreshed.clear();
        SC::scrollManger->RefreshPolishes();
        state.PauseTiming();
        app->Step(1.0f / 60.0f); // the old cards go at the end of the frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ItemListOpenPolishesFirstTime)->Unit(benchmark::kMillisecond);

void BM_ItemListOpenPolishesAgain(benchmark::State& state) {
    QuietLog quiet;
    const std::unique_ptr<GameApp> app = StartWithPolishes(state, true);
    if (!app) {
        return;
    }
    SC::scrollManger->RefreshPolishes();
    for (auto _ : state) {
        SC::scrollManger->RefreshPolishes();
    }
}
BENCHMARK(BM_ItemListOpenPolishesAgain)->Unit(benchmark::kMicrosecond);

// One whole frame at 1280 x 720 with the polish list open, waited for on the GPU.
void BM_ItemListFrame(benchmark::State& state) {
    QuietLog quiet;
    const std::unique_ptr<GameApp> app = StartWithPolishes(state, false);
    if (!app) {
        return;
    }
    SC::scrollManger->lastRefreshed.clear();
    SC::scrollManger->RefreshPolishes();
    for (int i = 0; i < 30; ++i) {
        app->Step(1.0f / 60.0f);
    }
    app->glDevice()->Finish();
    for (auto _ : state) {
        app->Step(1.0f / 60.0f);
        app->glDevice()->Finish();
    }
}
BENCHMARK(BM_ItemListFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
