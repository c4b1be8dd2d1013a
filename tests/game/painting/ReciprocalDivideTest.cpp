/*
 * Compares ReciprocalDivide with plain integer division over its whole input range, once for the
 * scalar form and once each for the four-lane and eight-lane float forms. Each check stops at the
 * first wrong quotient and names its numerator and divisor. The four-lane test is compiled only
 * where SSE2 is enabled, while the eight-lane one is compiled for x86 and decides at run time
 * whether the processor can execute it.
 */
#include "game/painting/ReciprocalDivide.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The stamp blend divides a * m + A * o by A + a for 8-bit alphas and channels, so every
// numerator is at most 255 times its divisor. Walking that whole domain proves the multiply and
// shift exact for every 8-bit input.
TEST(ReciprocalDivideTest, ExactForEveryNumeratorOfEveryDivisor) {
    std::uint64_t checked = 0;
    // Starts at 1, as a divisor of 0 has no quotient to compare with.
    for (std::uint32_t d = 1; d <= ReciprocalDivide::kMaxDivisor; ++d) {
        const std::uint32_t maxNum = ReciprocalDivide::kMaxNumeratorPerDivisor * d;
        for (std::uint32_t num = 0; num <= maxNum; ++num) {
            if (ReciprocalDivide::Divide(num, d) != num / d) {
                FAIL() << num << " / " << d << " gave " << ReciprocalDivide::Divide(num, d);
            }
        }
        checked += maxNum + 1;
    }
    // Each divisor d adds 255 * d + 1 numerators, zero included. Summed over 1 to 510 that is 510
    // * 511 / 2 * 255 + 510 = 33228285, so a loop that ends early or a changed limit fails here.
    EXPECT_EQ(checked, 510u * 511u / 2u * 255u + 510u);
}

} // namespace

#if defined(__SSE2__)
namespace {

// The vector form, four divisors at a time, over the same complete domain.
TEST(ReciprocalDivideTest, FloatLanesAreExactForEveryNumeratorOfEveryDivisor) {
    for (std::uint32_t d0 = 1; d0 <= ReciprocalDivide::kMaxDivisor; d0 += 4) {
        alignas(16) float divisors[4];
        for (std::uint32_t k = 0; k < 4; ++k) {
            // 510 is no multiple of 4: the last group starts at 509, and its two surplus lanes
            // repeat 510 instead of leaving the range.
            divisors[k] = static_cast<float>(std::min(d0 + k, ReciprocalDivide::kMaxDivisor));
        }
        const __m128 d = _mm_load_ps(divisors);
        const __m128 rcp = ReciprocalDivide::FloatReciprocal4(d);
        // The limit follows the largest divisor of the group, so the smaller lanes also meet
        // numerators beyond their own range; the test in the inner loop skips those.
        const std::uint32_t maxNum = ReciprocalDivide::kMaxNumeratorPerDivisor *
                                     std::min(d0 + 3, ReciprocalDivide::kMaxDivisor);
        for (std::uint32_t num = 0; num <= maxNum; ++num) {
            alignas(16) std::int32_t q[4];
            _mm_store_si128(
                reinterpret_cast<__m128i*>(q),
                ReciprocalDivide::DivideFloat4(_mm_set1_ps(static_cast<float>(num)), rcp));
            for (std::uint32_t k = 0; k < 4; ++k) {
                const auto dk = static_cast<std::uint32_t>(divisors[k]);
                if (num <= ReciprocalDivide::kMaxNumeratorPerDivisor * dk &&
                    q[k] != static_cast<std::int32_t>(num / dk)) {
                    FAIL() << num << " / " << dk << " gave " << q[k];
                }
            }
        }
    }
}

} // namespace
#endif

#if defined(__x86_64__) || defined(__i386__)
#include "game/painting/RowBlend.h"

namespace {

// The attribute allows AVX2 instructions in this one function without enabling them for the rest
// of the build, so callers must check the processor first. badNum and badD are written only when
// the result is false.
__attribute__((target("avx2"))) bool EightLanesExact(std::uint32_t& badNum, std::uint32_t& badD) {
    for (std::uint32_t d0 = 1; d0 <= ReciprocalDivide::kMaxDivisor; d0 += 8) {
        alignas(32) float divisors[8];
        for (std::uint32_t k = 0; k < 8; ++k) {
            // The last group starts at 505, so its two surplus lanes are held at 510.
            divisors[k] = static_cast<float>(std::min(d0 + k, ReciprocalDivide::kMaxDivisor));
        }
        const __m256 rcp = ReciprocalDivide::FloatReciprocal8(_mm256_load_ps(divisors));
        const std::uint32_t maxNum = ReciprocalDivide::kMaxNumeratorPerDivisor *
                                     std::min(d0 + 7, ReciprocalDivide::kMaxDivisor);
        for (std::uint32_t num = 0; num <= maxNum; ++num) {
            alignas(32) std::int32_t q[8];
            _mm256_store_si256(
                reinterpret_cast<__m256i*>(q),
                ReciprocalDivide::DivideFloat8(_mm256_set1_ps(static_cast<float>(num)), rcp));
            for (std::uint32_t k = 0; k < 8; ++k) {
                const auto dk = static_cast<std::uint32_t>(divisors[k]);
                if (num <= ReciprocalDivide::kMaxNumeratorPerDivisor * dk &&
                    q[k] != static_cast<std::int32_t>(num / dk)) {
                    badNum = num;
                    badD = dk;
                    return false;
                }
            }
        }
    }
    return true;
}

TEST(ReciprocalDivideTest, EightFloatLanesAreExactForEveryNumeratorOfEveryDivisor) {
    // The skip returns from the test before EightLanesExact is reached, which would otherwise run
    // instructions the processor does not have.
    if (!RowBlend::HasAvx2()) {
        GTEST_SKIP() << "this processor has no AVX2; the eight-lane form is never used here";
    }
    std::uint32_t num = 0;
    std::uint32_t d = 0;
    // The message is built after the call, so it shows the values that the call stored.
    EXPECT_TRUE(EightLanesExact(num, d)) << num << " / " << d;
}

} // namespace
#endif
