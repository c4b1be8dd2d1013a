/*
 * Measures the per-pixel cost of PixelArray through its GetColor and SetColor calls: a full read,
 * a full write, and a blend that combines both. MakeArray builds the filled square arrays before
 * the timed loops start, so allocation is not measured. Each benchmark reports the pixels it
 * handled, which lets the three be compared as a rate although a stamp covers far fewer pixels
 * than a texture.
 */
#include "game/painting/PixelArray.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kTextureSize = 512;
// Odd, so a stamp has a centre pixel: 81 / 2 is 40, and offsets -40 to 40 cover all 81.
constexpr int kBrushSize = 81;

PixelArray MakeArray(int n, Color32 fill) {
    PixelArray arr;
    arr.SetArray(n, std::make_shared<std::vector<Color32>>(static_cast<std::size_t>(n * n), fill));
    return arr;
}

void BM_GetColorWholeTexture(benchmark::State& state) {
    const PixelArray arr = MakeArray(kTextureSize, {10, 20, 30, 255});
    for (auto _ : state) {
        unsigned sum = 0;
        for (int y = 0; y < kTextureSize; ++y) {
            for (int x = 0; x < kTextureSize; ++x) {
                sum += arr.GetColor(x, y).g;
            }
        }
        // Without a use of the sum the compiler could drop the reads altogether.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTextureSize * kTextureSize);
}
BENCHMARK(BM_GetColorWholeTexture);

void BM_SetColorWholeTexture(benchmark::State& state) {
    PixelArray arr = MakeArray(kTextureSize, {0, 0, 0, 0});
    // Changes the written colour on every pass and wraps from 255 back to 0.
    std::uint8_t shade = 0;
    for (auto _ : state) {
        const Color32 col{shade, 0, 0, 255};
        for (int y = 0; y < kTextureSize; ++y) {
            for (int x = 0; x < kTextureSize; ++x) {
                arr.SetColor(x, y, col);
            }
        }
        ++shade;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTextureSize * kTextureSize);
}
BENCHMARK(BM_SetColorWholeTexture);

// One brush stamp: read the painting pixel and the mask, blend, write back.
void BM_BrushBlendStamp(benchmark::State& state) {
    PixelArray painting = MakeArray(kTextureSize, {255, 255, 255, 255});
    const PixelArray brush = MakeArray(kBrushSize, {0, 0, 0, 128});
    const Color32 polish{200, 30, 60, 255};
    const int cx = kTextureSize / 2;
    const int cy = kTextureSize / 2;
    const int half = kBrushSize / 2;
    for (auto _ : state) {
        for (int dy = -half; dy <= half; ++dy) {
            for (int dx = -half; dx <= half; ++dx) {
                // The mask's alpha of 128 gives t of about 0.5, so the first stamp takes red from
                // 255 to about 227.
                const float t = brush.GetColor(dx + half, dy + half).a / 255.0f;
                // Around the centre 256 the stamp touches 216 to 296, inside the texture, so no
                // clipping is needed.
                const Color32 under = painting.GetColor(cx + dx, cy + dy);
                painting.SetColor(cx + dx, cy + dy, Color32::Lerp(under, polish, t));
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBrushSize * kBrushSize);
}
BENCHMARK(BM_BrushBlendStamp);

} // namespace
