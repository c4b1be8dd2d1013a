// Speed of the painter's hot paths. Every benchmark reports its figure as a counter, so a script
// can read it from --benchmark_format=json:
//   ns_per_mask_pixel  normal-mode stamp of the large disc, fast and reference (compare the two
//                      for the speed-up)
//   ms_per_move_step   one move step of the large brush over 100 texture pixels (12 stamps,
//                      glitter on, both uploads)
//   bytes_per_step     what that step leaves for the GPU copies of both textures: the changed
//                      rectangles a device sends (GL: glTexSubImage2D of the rectangle alone)
//   ms_per_spray_stamp one held spray stamp (201 x 201 mask) with both uploads
//   ms_per_push, ms_per_undo and allocations_per_op for the undo history

#include "BenchSupport.h"
#include "game/painting/BrushMask.h"
#include "game/painting/BrushStamp.h"
#include "game/painting/Farbanje.h"
#include "platform/log/Debug.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/ActivationBatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

std::atomic<std::int64_t> gAllocations{0};

} // namespace

// Counts heap allocations, to show that the undo history reuses its snapshot buffers. GCC takes
// the malloc / free pair of a replaced operator new and delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr MyPoint kPaintSize{512, 512};
constexpr std::int32_t kLargeRadius = 40;
constexpr double kLargeMaskPixels = 81.0 * 81.0;

// The painter logs a line per stamping call; the benchmarks measure the painting, not stderr
// (QuietLog).
const AnimationCurve kDiscFalloff{{0.0f, 1.0f}, {0.5f, 0.8f}, {1.0f, 0.0f}};

struct StampBench {
    PixelArray farba;
    PixelArray sljokice;
    PixelArray mask;
    StampBrush brush;
    StampTarget target;

    StampBench() {
        // Half-covered paint, so every stamp blends rather than saturating at once.
        farba.SetArray(512, MakePixelBuffer(512 * 512, {30, 60, 90, 40}));
        sljokice.SetArray(256, MakePixelBuffer(256 * 256, {0, 0, 0, 10}));
        const auto built = BrushMask::BuildDisc(mask, kLargeRadius, kLargeRadius, kDiscFalloff, 255,
                                                {200, 20, 120, 0});
        brush = {&mask, built.shape.indexCentra, built.shape.polusirina, built.shape.poluvisina};
        target = {&farba, kPaintSize, &sljokice, true};
    }
};

// Positions spread over the nail so the stamps do not all land on one saturated spot.
MyPoint StampPosition(std::int64_t i) {
    return {100 + static_cast<std::int32_t>((i * 37) % 300),
            100 + static_cast<std::int32_t>((i * 53) % 300)};
}

void ReportPerMaskPixel(benchmark::State& state) {
    state.counters["ns_per_mask_pixel"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLargeMaskPixels * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StampLargeDiscReference(benchmark::State& state) {
    QuietLog quiet;
    StampBench b;
    std::int64_t i = 0;
    for (auto _ : state) {
        const MyPoint p = StampPosition(i++);
        BrushStamp::StampReference(b.target, b.brush, p,
                                   BrushStamp::NormalReach(p, kPaintSize, 40, 40), 5);
        benchmark::ClobberMemory();
    }
    ReportPerMaskPixel(state);
}
BENCHMARK(BM_StampLargeDiscReference);

void BM_StampLargeDiscFast(benchmark::State& state) {
    QuietLog quiet;
    StampBench b;
    BrushStamp stamper;
    stamper.Prepare(b.brush);
    std::int64_t i = 0;
    for (auto _ : state) {
        const MyPoint p = StampPosition(i++);
        stamper.Stamp(b.target, p, BrushStamp::NormalReach(p, kPaintSize, 40, 40), 5);
        benchmark::ClobberMemory();
    }
    ReportPerMaskPixel(state);
}
BENCHMARK(BM_StampLargeDiscFast);

// A painter in a scene of its own, with a chosen nail, as the stroke loop sees it.
struct PainterBench {
    QuietLog quiet;
    Runtime runtime;
    Farbanje* painter = nullptr;

    PainterBench() {
        runtime.CreateScene("Bench", 1);
        {
            ActivationBatch batch;
            painter = &GameObject::Create("ScriptsHolder")->AddComponent<Farbanje>();
            painter->teksturaFarbe = std::make_shared<Texture2D>(512, 512);
            painter->teksturaFarbeMaskaSljokice = std::make_shared<Texture2D>(256, 256);
            painter->poludimenzija = kLargeRadius;
            painter->bojaAlfe = {200, 20, 120, 255};
        }
        runtime.Step(); // first run: five nail textures
        painter->SetParametarskuCetkicu(kLargeRadius);
        painter->SetNokatZaFrabanje(0);
    }
};

// The bytes a device sends for what tex applied since its last upload, then marks it sent.
std::int64_t TakeUpload(Texture2D& tex) {
    const PixelRect sent = tex.dirtyRect();
    tex.MarkUploaded();
    return sent.empty() ? 0 : std::int64_t{sent.width} * sent.height * 4;
}

void BM_MoveStepLargeBrush(benchmark::State& state) {
    PainterBench b;
    Farbanje& f = *b.painter;
    TakeUpload(*f.teksturaFarbe); // the first upload of a texture sends it whole
    TakeUpload(*f.teksturaFarbeMaskaSljokice);
    std::int64_t i = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        // 100 texture pixels along a row: 12 positions at a spacing of 8.
        const std::int32_t y = 100 + static_cast<std::int32_t>((i++ * 7) % 300);
        f.texPozicijaOld = {150, y};
        f.texPozicija = {250, y};
        const std::vector<MyPoint>& positions = f.NamestiListuTacakaZaFarbanje();
        f.NamestiListuBojaZaTexturu(positions, static_cast<std::int32_t>(positions.size()), false,
                                    false, f.arrayFarbe, f.poludimenzija, f.bojaCetkice,
                                    f.arrayCetkice, true, &f.arrayFarbeMaskaSljokice, 1);
        f.UpdateBaseTexture(false);
        f.UpdateSljokiceTexture(false);
        bytes += TakeUpload(*f.teksturaFarbe) + TakeUpload(*f.teksturaFarbeMaskaSljokice);
    }
    state.counters["bytes_per_step"] =
        static_cast<double>(bytes) / static_cast<double>(state.iterations());
    state.counters["stamps_per_step"] =
        static_cast<double>(f.NamestiListuTacakaZaFarbanje().size());
    state.counters["ms_per_move_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveStepLargeBrush);

void BM_HeldSprayStamp(benchmark::State& state) {
    PainterBench b;
    Farbanje& f = *b.painter;
    f.SetSprejCetkicu();
    f.UcitajCetkicu();
    std::int64_t i = 0;
    for (auto _ : state) {
        const MyPoint p = StampPosition(i++);
        f.NamestiListuBojaZaTexturu(std::span<const MyPoint>(&p, 1), 1, false, false, f.arrayFarbe,
                                    f.poludimenzija, f.bojaCetkice, f.arrayCetkice, false,
                                    &f.arrayFarbeMaskaSljokice, 1);
        f.UpdateBaseTexture(false);
        f.UpdateSljokiceTexture(false);
    }
    state.counters["mask_width"] = f.dimenzijeCetkice.x;
    state.counters["ms_per_spray_stamp"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeldSprayStamp);

void ReportAllocations(benchmark::State& state, std::int64_t allocations) {
    state.counters["allocations_per_op"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_PushToUndo(benchmark::State& state) {
    PainterBench b;
    for (int k = 0; k < b.painter->maxUndo; ++k) {
        b.painter->PushToUndo(); // fill the history so every push recycles the oldest
    }
    const std::int64_t before = gAllocations.load();
    for (auto _ : state) {
        b.painter->PushToUndo();
    }
    ReportAllocations(state, gAllocations.load() - before);
    state.counters["ms_per_push"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PushToUndo);

void BM_UndoAction(benchmark::State& state) {
    PainterBench b;
    std::int64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.painter->PushToUndo(); // one step to take back
        const std::int64_t before = gAllocations.load();
        state.ResumeTiming();
        b.painter->UndoAction();
        allocations += gAllocations.load() - before;
    }
    ReportAllocations(state, allocations);
    state.counters["ms_per_undo"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UndoAction);

} // namespace
