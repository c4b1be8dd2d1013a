/*
 * Blends a row of mask pixels into a row of painting pixels, and raises or lowers glitter alpha by
 * precomputed sums. Paint picks the widest kernel that the request, the build and the processor
 * allow; Glitter picks by the build alone. The vector kernels compute an outcome for every lane
 * and then select with masks, while the scalar ones branch per pixel. Each vector kernel hands its
 * leftover pixels to the scalar one, so both must round and clamp identically, or the result would
 * depend on the row length.
 */
#include "game/painting/RowBlend.h"

#include "game/painting/ReciprocalDivide.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define NA_ROW_BLEND_AVX2 1
#endif

namespace {

void PaintScalar(Color32* out, const Color32* in, std::int32_t count, bool copyFull) {
    for (std::int32_t i = 0; i < count; ++i) {
        const Color32 m = in[i];
        if (m.a == 0) {
            continue;
        }
        if (m.a >= RowBlend::kFullCover) {
            if (copyFull) {
                out[i] = m;
            }
            continue;
        }
        // Here the mask alpha is 1 to 249, so the divisor in Mean runs from 1 to 504 and stays
        // within the reciprocal table.
        out[i] = RowBlend::Mean(out[i], m);
    }
}

#if defined(__SSE2__)
// Channel c (0 = r, 1 = g, 2 = b) of four pixels as floats.
__m128 Channel4(__m128i px, int c) {
    // Red sits in the lowest byte of the 32-bit lane, so shifting by 8 * c and masking isolates
    // one channel.
    return _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(px, 8 * c), _mm_set1_epi32(0xFF)));
}

void PaintSse2(Color32* out, const Color32* in, std::int32_t count, bool copyFull) {
    const __m128i zero = _mm_setzero_si128();
    // The test below is a strict greater-than, so a >= 250 is written as a > 249.
    const __m128i almostFull = _mm_set1_epi32(RowBlend::kFullCover - 1);
    const __m128i maxAlpha = _mm_set1_epi32(255);
    const __m128i takeFull = copyFull ? _mm_set1_epi32(-1) : zero;
    std::int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* slot = reinterpret_cast<__m128i*>(out + i);
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i o = _mm_loadu_si128(slot);
        const __m128i a = _mm_srli_epi32(m, 24);
        const __m128i A = _mm_srli_epi32(o, 24);
        const __m128i d = _mm_add_epi32(a, A);
        const __m128 af = _mm_cvtepi32_ps(a);
        const __m128 Af = _mm_cvtepi32_ps(A);
        // Lanes with d = 0 divide by zero; they have a = 0 and keep the old pixel below.
        const __m128 rcp = ReciprocalDivide::FloatReciprocal4(_mm_cvtepi32_ps(d));
        __m128i mean = zero;
        for (int c = 0; c < 3; ++c) {
            const __m128 num =
                _mm_add_ps(_mm_mul_ps(af, Channel4(m, c)), _mm_mul_ps(Af, Channel4(o, c)));
            mean =
                _mm_or_si128(mean, _mm_slli_epi32(ReciprocalDivide::DivideFloat4(num, rcp), 8 * c));
        }
        // SSE2 has no 32-bit minimum, so min(255, d) is assembled from a comparison mask.
        const __m128i over = _mm_cmpgt_epi32(d, maxAlpha);
        const __m128i coverage =
            _mm_or_si128(_mm_andnot_si128(over, d), _mm_and_si128(over, maxAlpha));
        mean = _mm_or_si128(mean, _mm_slli_epi32(coverage, 24));
        const __m128i full = _mm_cmpgt_epi32(a, almostFull);
        // Marks the pixels whose old value stays: mask alpha 0, or full cover without copyFull. It
        // is applied last, so it also discards the meaningless mean of lanes with d = 0.
        const __m128i keep =
            _mm_or_si128(_mm_cmpeq_epi32(a, zero), _mm_andnot_si128(takeFull, full));
        const __m128i copy = _mm_and_si128(full, takeFull);
        __m128i result = _mm_or_si128(_mm_andnot_si128(copy, mean), _mm_and_si128(copy, m));
        result = _mm_or_si128(_mm_andnot_si128(keep, result), _mm_and_si128(keep, o));
        _mm_storeu_si128(slot, result);
    }
    PaintScalar(out + i, in + i, count - i, copyFull);
}
#endif

#if defined(NA_ROW_BLEND_AVX2)
// The channel at bit kShift of eight pixels as floats. A template, so every shift is an
// immediate and the three channels unroll.
template <int kShift>
__attribute__((target("avx2"))) __m256 Channel8(__m256i px) {
    return _mm256_cvtepi32_ps(
        _mm256_and_si256(_mm256_srli_epi32(px, kShift), _mm256_set1_epi32(0xFF)));
}

// The channel at bit kShift of the coverage-weighted mean, in place.
template <int kShift>
__attribute__((target("avx2"))) __m256i ChannelMean8(__m256i m, __m256i o, __m256 af, __m256 Af,
                                                     __m256 rcp) {
    const __m256 num = _mm256_add_ps(_mm256_mul_ps(af, Channel8<kShift>(m)),
                                     _mm256_mul_ps(Af, Channel8<kShift>(o)));
    return _mm256_slli_epi32(ReciprocalDivide::DivideFloat8(num, rcp), kShift);
}

// PaintSse2 eight lanes wide, with the same float division per lane.
__attribute__((target("avx2"))) void PaintAvx2(Color32* out, const Color32* in, std::int32_t count,
                                               bool copyFull) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i almostFull = _mm256_set1_epi32(RowBlend::kFullCover - 1);
    const __m256i maxAlpha = _mm256_set1_epi32(255);
    const __m256i takeFull = copyFull ? _mm256_set1_epi32(-1) : zero;
    std::int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        auto* slot = reinterpret_cast<__m256i*>(out + i);
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i o = _mm256_loadu_si256(slot);
        const __m256i a = _mm256_srli_epi32(m, 24);
        const __m256i A = _mm256_srli_epi32(o, 24);
        const __m256i d = _mm256_add_epi32(a, A);
        const __m256 af = _mm256_cvtepi32_ps(a);
        const __m256 Af = _mm256_cvtepi32_ps(A);
        // This is a refined estimate, not a true division; the bias in DivideFloat8 absorbs its
        // error, so truncation yields the same integers as PaintSse2. Lanes with d = 0 turn into
        // NaN here and are dropped by keep.
        const __m256 rcp = ReciprocalDivide::FloatReciprocal8(_mm256_cvtepi32_ps(d));
        __m256i mean =
            _mm256_or_si256(ChannelMean8<0>(m, o, af, Af, rcp), ChannelMean8<8>(m, o, af, Af, rcp));
        mean = _mm256_or_si256(mean, ChannelMean8<16>(m, o, af, Af, rcp));
        mean = _mm256_or_si256(mean, _mm256_slli_epi32(_mm256_min_epi32(d, maxAlpha), 24));
        const __m256i full = _mm256_cmpgt_epi32(a, almostFull);
        const __m256i keep =
            _mm256_or_si256(_mm256_cmpeq_epi32(a, zero), _mm256_andnot_si256(takeFull, full));
        const __m256i copy = _mm256_and_si256(full, takeFull);
        // blendv picks by the top bit of each byte, which works because the masks are all ones or
        // all zeros per lane. The copy and keep masks never overlap.
        const __m256i result = _mm256_blendv_epi8(_mm256_blendv_epi8(mean, m, copy), o, keep);
        _mm256_storeu_si256(slot, result);
    }
    PaintScalar(out + i, in + i, count - i, copyFull);
}
#endif

// A zero sum leaves colour and alpha alone, whereas any other sum also replaces the colour: black
// when adding, white when subtracting. Alpha 200 plus 90 clamps to 255, and 60 minus 90 clamps to
// 0. Each direction clamps at one end only, so sums are expected to be non-negative.
template <bool kAdd>
void GlitterScalar(Color32* row, const std::int32_t* sums, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t sum = sums[i];
        if (sum == 0) {
            continue;
        }
        if constexpr (kAdd) {
            row[i] = {0, 0, 0, static_cast<std::uint8_t>(std::min(255, row[i].a + sum))};
        } else {
            row[i] = {255, 255, 255, static_cast<std::uint8_t>(std::max(0, row[i].a - sum))};
        }
    }
}

#if defined(__SSE2__)
template <bool kAdd>
void GlitterSse2(Color32* row, const std::int32_t* sums, std::int32_t count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i maxAlpha = _mm_set1_epi32(255);
    // White occupies the low three bytes with the alpha byte left clear, ready for the shifted
    // alpha to be ORed in.
    const __m128i colour = kAdd ? zero : _mm_set1_epi32(0xFFFFFF);
    std::int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* slot = reinterpret_cast<__m128i*>(row + i);
        const __m128i g = _mm_loadu_si128(slot);
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i));
        const __m128i alpha = _mm_srli_epi32(g, 24);
        __m128i next;
        if constexpr (kAdd) {
            next = _mm_add_epi32(alpha, s);
            const __m128i over = _mm_cmpgt_epi32(next, maxAlpha);
            next = _mm_or_si128(_mm_andnot_si128(over, next), _mm_and_si128(over, maxAlpha));
        } else {
            next = _mm_sub_epi32(alpha, s);
            // Clears the lanes that went negative, which amounts to max(0, next).
            next = _mm_andnot_si128(_mm_cmpgt_epi32(zero, next), next);
        }
        const __m128i untouched = _mm_cmpeq_epi32(s, zero);
        const __m128i written = _mm_or_si128(colour, _mm_slli_epi32(next, 24));
        _mm_storeu_si128(
            slot, _mm_or_si128(_mm_andnot_si128(untouched, written), _mm_and_si128(untouched, g)));
    }
    GlitterScalar<kAdd>(row + i, sums + i, count - i);
}
#endif

} // namespace

// Needs a combined alpha of at least 1, because the table has no usable reciprocal for 0. With o =
// 200 at alpha 100 and m = 80 at alpha 50, a channel gives (4000 + 20000) / 150 = 160, and the new
// alpha is 150.
Color32 RowBlend::Mean(Color32 o, Color32 m) {
    const std::uint32_t a = m.a;
    const std::uint32_t A = o.a;
    const std::uint32_t d = A + a;
    return {static_cast<std::uint8_t>(ReciprocalDivide::Divide(a * m.r + A * o.r, d)),
            static_cast<std::uint8_t>(ReciprocalDivide::Divide(a * m.g + A * o.g, d)),
            static_cast<std::uint8_t>(ReciprocalDivide::Divide(a * m.b + A * o.b, d)),
            static_cast<std::uint8_t>(std::min<std::uint32_t>(255, d))};
}

void RowBlend::AddSums(std::int32_t* to, const std::int32_t* from, std::int32_t count) {
    std::int32_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= count; i += 4) {
        auto* slot = reinterpret_cast<__m128i*>(to + i);
        const __m128i add = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(slot, _mm_add_epi32(_mm_loadu_si128(slot), add));
    }
#endif
    for (; i < count; ++i) {
        to[i] += from[i];
    }
}

bool RowBlend::HasAvx2() {
#if defined(NA_ROW_BLEND_AVX2)
    // The static asks the processor once; later calls, such as one per row from Paint, reuse the
    // answer.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

// Mirrors the choice made in Paint, so a change to the kernel selection must be made in both.
std::int32_t RowBlend::Lanes(Kernel kernel) {
    if (kernel == Kernel::Best && HasAvx2()) {
        return 8;
    }
#if defined(__SSE2__)
    if (kernel != Kernel::Scalar) {
        return 4;
    }
#endif
    return 1;
}

void RowBlend::Paint(Kernel kernel, Color32* out, const Color32* in, std::int32_t count,
                     bool copyFull) {
#if defined(NA_ROW_BLEND_AVX2)
    if (kernel == Kernel::Best && HasAvx2()) {
        PaintAvx2(out, in, count, copyFull);
        return;
    }
#endif
#if defined(__SSE2__)
    // Best also lands here when the processor lacks AVX2.
    if (kernel != Kernel::Scalar) {
        PaintSse2(out, in, count, copyFull);
        return;
    }
#endif
    PaintScalar(out, in, count, copyFull);
}

void RowBlend::Glitter(Color32* row, const std::int32_t* sums, std::int32_t count, bool add) {
#if defined(__SSE2__)
    // Turning add into a template argument decides the direction once per row, so the pixel loop
    // carries no such branch.
    if (add) {
        GlitterSse2<true>(row, sums, count);
    } else {
        GlitterSse2<false>(row, sums, count);
    }
#else
    if (add) {
        GlitterScalar<true>(row, sums, count);
    } else {
        GlitterScalar<false>(row, sums, count);
    }
#endif
}
