// PNG encode/decode of a nail painting texture and the thumbnail-sized bilinear resize.

#include "platform/io/PngCodec.h"
#include "platform/render/Texture2D.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A painted look: a colour gradient, a few thick strokes and a soft transparent border, so the
// compressor sees realistic runs and edges rather than zeros or noise.
std::vector<Color32> PaintedPixels(int width, int height) {
    // Widening before the multiplication keeps the product out of int.
    std::vector<Color32> pixels(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = float(x) / width, v = float(y) / height;
            // As u and v stay below 1, red stays under 250 and blue between 50 and 200, so each
            // channel fits its byte.
            Color32 c(static_cast<std::uint8_t>(230 * u + 20),
                      static_cast<std::uint8_t>(60 + 90 * v),
                      static_cast<std::uint8_t>(200 - 150 * u * v), 255);
            for (int s = 0; s < 5; ++s) {
                const float cx = 0.15f + 0.17f * s;
                // Horizontal distance to a stroke whose centre line sways by 0.1 with the height.
                // The limit of 0.02 on either side makes it about 20 pixels wide at 512, and where
                // strokes meet the later one wins.
                const float d = std::fabs(u - cx - 0.1f * std::sin(v * 9.0f + s));
                if (d < 0.02f) {
                    c = {static_cast<std::uint8_t>(40 * s), 20, 160, 255};
                }
            }
            // Distance to the nearest border. Alpha climbs from 0 there to 255 at 0.05, over
            // strokes too: 0.025 gives 127. Since u never reaches 1, the last column of 512 gets 9
            // rather than 0.
            const float edge = std::fmin(std::fmin(u, 1 - u), std::fmin(v, 1 - v));
            if (edge < 0.05f) {
                c.a = static_cast<std::uint8_t>(255 * edge / 0.05f);
            }
            pixels[std::size_t(x) + std::size_t(y) * width] = c;
        }
    }
    return pixels;
}

void BM_EncodePng512(benchmark::State& state) {
    const auto pixels = PaintedPixels(512, 512);
    // Keeps the last encoding's size; the input is the same each time, so it stands for the whole
    // run.
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto png = EncodePng(512, 512, pixels.data());
        bytes = png.size();
        benchmark::DoNotOptimize(png);
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePng512)->Unit(benchmark::kMillisecond);

void BM_DecodePng512(benchmark::State& state) {
    const auto pixels = PaintedPixels(512, 512);
    // Encoded once outside the loop, so only decoding is timed.
    const auto png = EncodePng(512, 512, pixels.data());
    for (auto _ : state) {
        auto image = DecodePng(png);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_DecodePng512)->Unit(benchmark::kMillisecond);

void BM_ResizeBilinear720pToQuarter(benchmark::State& state) {
    Texture2D screen(1280, 720);
    screen.SetPixels32(PaintedPixels(1280, 720));
    // The registered argument goes straight to ResizeBilinear as its thread count.
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto thumb = screen.ResizeBilinear(320, 180, threads);
        benchmark::DoNotOptimize(thumb.data());
    }
}
// Registers two runs, with 1 and then 0 as the thread argument.
BENCHMARK(BM_ResizeBilinear720pToQuarter)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
