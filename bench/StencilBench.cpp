// Speed of the stencil and pattern operations, each reported as a counter (goal: under 2 ms):
//   ms_per_stamp    one stencil tap (a 128 x 128 stencil at reduction P, its copies around
//                   the nail, glitter and both uploads), for P = 1 and 4
//   ms_per_pattern  one pattern over the whole 512 x 512 nail, with its undo step

#include "BenchSupport.h"
#include "game/core/GameState.h"
#include "game/painting/Farbanje.h"
#include "game/painting/PatternStencilCreator.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/ActivationBatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A 128 x 128 stencil: an opaque disc with a soft rim, clear corners.
std::shared_ptr<Texture2D> DiscStencil() {
    auto tex = std::make_shared<Texture2D>(128, 128);
    std::vector<Color32> px(128 * 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const int d2 = (x - 64) * (x - 64) + (y - 64) * (y - 64);
            const int a = d2 < 50 * 50 ? 255 : (d2 < 60 * 60 ? 120 : 0);
            px[static_cast<std::size_t>(x + y * 128)] = Color32(255, 255, 255, a);
        }
    }
    tex->SetPixels32(px);
    return tex;
}

// A pattern sheet whose alpha fades across every cell, so each pixel blends.
std::shared_ptr<Texture2D> FadeSheet() {
    auto tex = std::make_shared<Texture2D>(512, 512);
    std::vector<Color32> px(512 * 512);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            px[static_cast<std::size_t>(x + y * 512)] = Color32(255, 255, 255, (x + y) % 256);
        }
    }
    tex->SetPixels32(px);
    return tex;
}

struct StencilBench {
    QuietLog quiet;
    Runtime runtime;
    Farbanje* painter = nullptr;
    PatternStencilCreator* stencil = nullptr;

    StencilBench() {
        GameState::Reset();
        runtime.CreateScene("Bench", 1);
        {
            ActivationBatch batch;
            GameObject* holder = GameObject::Create("ScriptsHolder");
            painter = &holder->AddComponent<Farbanje>();
            painter->teksturaFarbe = std::make_shared<Texture2D>(512, 512);
            painter->teksturaFarbeMaskaSljokice = std::make_shared<Texture2D>(256, 256);
            painter->bojaAlfe = {200, 20, 120, 255};
            stencil = &holder->AddComponent<PatternStencilCreator>();
            stencil->emptyTex = std::make_shared<Texture2D>(512, 512);
        }
        runtime.Step(); // first run: nail textures
        painter->SetNokatZaFrabanje(0);
        painter->teksturaCetkice = DiscStencil();
    }
    ~StencilBench() { GameState::Reset(); }
};

void BM_StencilStamp(benchmark::State& state) {
    StencilBench b;
    Farbanje::scaleTexPatterrn = static_cast<std::int32_t>(state.range(0));
    b.stencil->SetBrush();
    for (auto _ : state) {
        b.painter->FarbamoCeoStencilSticker();
    }
    state.counters["ms_per_stamp"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StencilStamp)->Arg(1)->Arg(4);

void BM_PatternWholeNail(benchmark::State& state) {
    StencilBench b;
    const std::shared_ptr<Texture2D> sheet = FadeSheet();
    for (auto _ : state) {
        b.painter->SetPatern(*sheet, 1, 0, Color(0.9f, 0.3f, 0.5f, 1.0f));
    }
    state.counters["ms_per_pattern"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PatternWholeNail);

} // namespace
