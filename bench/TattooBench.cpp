// Speed of a tattoo redraw on a 1024² skin, reported as counters (--benchmark_format=json):
//   ms_per_blend       TattooCreator::BlendPattern: a fresh copy of the skin, a 256² cell blended
//                      on both sides, the upload mark (the goal is under 10 ms)
//   ms_per_cell_blend  the cell blend alone, for comparison

#include "BenchSupport.h"
#include "game/core/SakaItem.h"
#include "game/hand/SakaBase.h"
#include "game/painting/TattooBlend.h"
#include "game/painting/TattooCreator.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/ActivationBatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSkin = 1024;
constexpr int kSheet = 1024; // 4 x 4 cells of 256

std::shared_ptr<Texture2D> Filled(int size, Color32 fill) {
    auto tex = std::make_shared<Texture2D>(size, size);
    tex->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(size * size), fill));
    return tex;
}

benchmark::Counter MillisecondsPerIteration(const benchmark::State& state) {
    return benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TattooBlendPattern(benchmark::State& state) {
    QuietLog quiet;
    Runtime runtime;
    runtime.CreateScene("Bench", 1);
    TattooCreator* tattoo = nullptr;
    {
        ActivationBatch batch;
        // Not started: the benchmark sets what the first run would find.
        tattoo = &GameObject::Create("ScriptsHolder")->AddComponent<TattooCreator>();
    }
    tattoo->texBase = Filled(kSkin, {180, 150, 120, 255});
    tattoo->texPattern = Filled(kSheet, {255, 255, 255, 200});
    tattoo->vecPattrenPosition = TattooCreator::kHandPositions;
    tattoo->currentColor = Color::black();
    SakaBase::sakaItem = std::make_shared<SakaItem>();
    TattooItem& item = *SakaBase::sakaItem->tattooItem;
    item.materialTextura = "TattooSheet";
    item.size = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tattoo->BlendPattern(TattooCreator::PatternPosition::Obostrano, 1, 2).get());
    }
    state.counters["ms_per_blend"] = MillisecondsPerIteration(state);
    SakaBase::sakaItem = std::make_shared<SakaItem>();
}
BENCHMARK(BM_TattooBlendPattern)->Unit(benchmark::kMillisecond);

void BM_TattooCellBlend(benchmark::State& state) {
    std::vector<Color32> skin(static_cast<std::size_t>(kSkin * kSkin), {180, 150, 120, 255});
    const std::vector<Color32> sheet(static_cast<std::size_t>(kSheet * kSheet),
                                     {255, 255, 255, 200});
    const TattooPlacement at{1, 2, 390, 440, Color::black(), TattooSide::Obostrano};
    for (auto _ : state) {
        BlendTattooCell({skin, kSkin, kSkin}, {sheet, kSheet, kSheet}, at);
        benchmark::DoNotOptimize(skin.data());
    }
    state.counters["ms_per_cell_blend"] = MillisecondsPerIteration(state);
}
BENCHMARK(BM_TattooCellBlend)->Unit(benchmark::kMillisecond);

} // namespace
