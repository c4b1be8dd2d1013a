#pragma once

#include "platform/math/Color32.h"

#include <cstdint>

// The inner loops of the fast normal-mode stamp, one mask row at a time. Every form gives the
// result of the straightforward per-pixel blend bit for bit; the vector forms take four (SSE2)
// or eight (AVX2, when the processor has it) pixels per step.
class RowBlend {
public:
    enum class Kernel {
        Best,   // the widest form this processor runs
        Sse2,   // four lanes (scalar where the build has no SSE2)
        Scalar, // one pixel at a time, integer reciprocals
    };

    // Mask alpha from which a pixel counts as fully covered.
    static constexpr std::int32_t kFullCover = 250;

    // Blends count mask pixels in[i] into out[i]: alpha 0 leaves the pixel; alpha >= kFullCover
    // copies the mask pixel when copyFull, else leaves it; other alphas give the coverage-weighted
    // mean (a * m + A * o) / (A + a) per colour channel and coverage min(255, A + a).
    static void Paint(Kernel kernel, Color32* out, const Color32* in, std::int32_t count,
                      bool copyFull);

    // The glitter under a stamp: pixel i gets (0, 0, 0, min(255, alpha + sums[i])) with add,
    // else (255, 255, 255, max(0, alpha - sums[i])); pixels with a sum of 0 stay as they are.
    static void Glitter(Color32* row, const std::int32_t* sums, std::int32_t count, bool add);

    // to[i] += from[i] for count entries (the glitter of several stamps summed before it is
    // added once).
    static void AddSums(std::int32_t* to, const std::int32_t* from, std::int32_t count);

    // The painting pixel o after one blend with mask pixel m (0 < m.a < kFullCover).
    static Color32 Mean(Color32 o, Color32 m);

    // Whether this processor runs the eight-lane form (Best then uses it).
    static bool HasAvx2();
    // Pixels per step of Paint with this kernel (row lengths that are a multiple run fastest).
    static std::int32_t Lanes(Kernel kernel);
};
