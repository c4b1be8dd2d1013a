#pragma once

#include <array>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace reciprocal_divide_detail {

constexpr std::uint32_t kMaxDivisor = 510;
constexpr int kShift = 32;

// Rounded-up reciprocals 2^32 / d.
constexpr std::array<std::uint64_t, kMaxDivisor + 1> MakeTable() {
    std::array<std::uint64_t, kMaxDivisor + 1> table{};
    for (std::uint64_t d = 1; d <= kMaxDivisor; ++d) {
        table[d] = ((std::uint64_t{1} << kShift) + d - 1) / d;
    }
    return table;
}

inline constexpr std::array<std::uint64_t, kMaxDivisor + 1> kTable = MakeTable();

} // namespace reciprocal_divide_detail

// Exact integer division without a divide instruction, for the coverage-weighted mean of the
// stamp blend: num / d with d = A + a (two 8-bit alphas, so 1 ... 510) and num = a * m + A * o,
// at most 255 * d. Both forms are exact over that whole domain, which the tests walk completely.
//
// Integer form: multiply by the rounded-up 2^32 / d and keep the high half.
// Float form (four lanes at a time): num * (1 / d) in single precision is within 3.1e-5 of the
// true quotient (num and d are exact floats, the reciprocal and the product each round once),
// while a quotient that is not whole stays at least 1 / 510 below the next integer. Adding
// 1 / 1024 before truncating therefore lifts whole quotients that came out a hair low and never
// pushes any quotient over the next integer.
class ReciprocalDivide {
public:
    static constexpr std::uint32_t kMaxDivisor = reciprocal_divide_detail::kMaxDivisor;
    static constexpr std::uint32_t kMaxNumeratorPerDivisor = 255;
    static constexpr int kShift = reciprocal_divide_detail::kShift;
    static constexpr float kFloatBias = 1.0f / 1024.0f;

    // Valid for 1 <= d <= kMaxDivisor and num <= kMaxNumeratorPerDivisor * d.
    static std::uint32_t Divide(std::uint32_t num, std::uint32_t d) {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(num) * Reciprocal(d)) >>
                                          kShift);
    }
    static std::uint64_t Reciprocal(std::uint32_t d) { return reciprocal_divide_detail::kTable[d]; }

#if defined(__SSE2__)
    // 1 / d per lane, for DivideFloat4.
    static __m128 FloatReciprocal4(__m128 d) {
        return _mm_div_ps(_mm_set1_ps(1.0f), d);
    }
    // num / d per lane, truncated, given rcp = FloatReciprocal4(d); same domain as Divide.
    static __m128i DivideFloat4(__m128 num, __m128 rcp) {
        return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(num, rcp), _mm_set1_ps(kFloatBias)));
    }
#endif
#if defined(__x86_64__) || defined(__i386__)
    // The same, eight lanes at a time, for processors with AVX2 (see RowBlend::HasAvx2). The
    // reciprocal is the processor's estimate (relative error below 1.5 * 2^-12, the exact bits
    // vary between makers) refined by one Newton step to below 2^-21, which keeps the quotient
    // within 1.3e-4 of the true one: well inside the 1 / 1024 margin, and a fraction of the
    // cost of a division.
    __attribute__((target("avx2"))) static __m256 FloatReciprocal8(__m256 d) {
        const __m256 r = _mm256_rcp_ps(d);
        return _mm256_mul_ps(r, _mm256_sub_ps(_mm256_set1_ps(2.0f), _mm256_mul_ps(d, r)));
    }
    __attribute__((target("avx2"))) static __m256i DivideFloat8(__m256 num, __m256 rcp) {
        return _mm256_cvttps_epi32(
            _mm256_add_ps(_mm256_mul_ps(num, rcp), _mm256_set1_ps(kFloatBias)));
    }
#endif
};
