// Bilinear resampling for Texture2D::ResizeBilinear (thumbnails, the tattoo sheet).

#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

namespace {

// Weights are fixed point so every thread computes exactly the same bytes: 10 fraction bits,
// and 255 * 2^10 * 2^10 still fits in 32 bits.
constexpr int kFracBits = 10;
constexpr std::uint32_t kOne = 1u << kFracBits;
constexpr std::uint32_t kRound = 1u << (2 * kFracBits - 1);

// The two source samples and the weight of the second for one output column or row.
struct Tap {
    int i0;
    int i1;
    std::uint32_t w1;
};

// Output pixel centre (i + 0.5) maps to source position (i + 0.5) * src / dst - 0.5, clamped to
// the edge pixels.
std::vector<Tap> MakeTaps(int src, int dst) {
    std::vector<Tap> taps(static_cast<std::size_t>(dst));
    const double scale = static_cast<double>(src) / dst;
    for (int i = 0; i < dst; ++i) {
        const double pos = std::clamp((i + 0.5) * scale - 0.5, 0.0, src - 1.0);
        const int i0 = static_cast<int>(pos);
        const auto w1 = static_cast<std::uint32_t>(std::lround((pos - i0) * kOne));
        taps[std::size_t(i)] = {i0, std::min(i0 + 1, src - 1), w1};
    }
    return taps;
}

std::uint8_t Blend(std::uint8_t p00, std::uint8_t p10, std::uint8_t p01, std::uint8_t p11,
                   std::uint32_t wx, std::uint32_t wy) {
    const std::uint32_t bottom = p00 * (kOne - wx) + p10 * wx;
    const std::uint32_t top = p01 * (kOne - wx) + p11 * wx;
    return static_cast<std::uint8_t>((bottom * (kOne - wy) + top * wy + kRound) >> (2 * kFracBits));
}

struct ResizeJob {
    const Color32* src;
    int srcWidth;
    Color32* dst;
    int dstWidth;
    const std::vector<Tap>* xTaps;
    const std::vector<Tap>* yTaps;

    void Rows(int yBegin, int yEnd) const {
        for (int y = yBegin; y < yEnd; ++y) {
            const Tap ty = (*yTaps)[std::size_t(y)];
            const Color32* row0 = src + std::size_t(ty.i0) * std::size_t(srcWidth);
            const Color32* row1 = src + std::size_t(ty.i1) * std::size_t(srcWidth);
            Color32* out = dst + std::size_t(y) * std::size_t(dstWidth);
            for (int x = 0; x < dstWidth; ++x) {
                const Tap tx = (*xTaps)[std::size_t(x)];
                const Color32 a = row0[tx.i0], b = row0[tx.i1], c = row1[tx.i0], d = row1[tx.i1];
                out[x] = {Blend(a.r, b.r, c.r, d.r, tx.w1, ty.w1),
                          Blend(a.g, b.g, c.g, d.g, tx.w1, ty.w1),
                          Blend(a.b, b.b, c.b, d.b, tx.w1, ty.w1),
                          Blend(a.a, b.a, c.a, d.a, tx.w1, ty.w1)};
            }
        }
    }
};

// Small pictures are not worth a thread; large ones use a few.
int PickThreads(int requested, int rows, int columns) {
    if (requested > 0) {
        return std::min(requested, rows);
    }
    constexpr long kPixelsPerThread = 16 * 1024;
    const long byWork = static_cast<long>(rows) * columns / kPixelsPerThread;
    const long hardware = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::clamp(std::min(byWork, hardware), 1L, 8L));
}

// Splits the rows into contiguous bands; a band whose thread cannot start runs here instead.
void RunBands(const ResizeJob& job, int rows, int threads) {
    std::vector<std::jthread> workers;
    auto bandStart = [&](int band) {
        return static_cast<int>(static_cast<long>(rows) * band / threads);
    };
    for (int band = 1; band < threads; ++band) {
        const int begin = bandStart(band), end = bandStart(band + 1);
        try {
            workers.emplace_back([&job, begin, end] { job.Rows(begin, end); });
        } catch (const std::system_error&) {
            job.Rows(begin, end);
        }
    }
    job.Rows(0, bandStart(1));
}

} // namespace

Texture2D Texture2D::ResizeBilinear(int newWidth, int newHeight, int threads) const {
    Texture2D out(newWidth, newHeight, format_, mipChain_);
    out.name = name;
    out.wrapMode = wrapMode;
    out.filterMode = filterMode;
    if (width_ == 0 || height_ == 0 || !CheckReadable("ResizeBilinear")) {
        return out;
    }
    const auto xTaps = MakeTaps(width_, newWidth);
    const auto yTaps = MakeTaps(height_, newHeight);
    const ResizeJob job{pixels_->data(), width_, out.pixels_->data(), newWidth, &xTaps, &yTaps};
    RunBands(job, newHeight, PickThreads(threads, newHeight, newWidth));
    return out;
}
