/*
 * Pins down how numbers become text and back: floats keep at most seven significant digits and a
 * capital exponent, and a parse takes the whole string or gives no value. Tables hold fixed inputs
 * and results, while a sweep over random floats compares writer and reader with snprintf and
 * strtof. The last test repeats a few checks under a decimal-comma locale.
 */
#include "game/storage/InvariantNumber.h"

#include "ScopedLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

namespace {

// The %G rule picks the form: a decimal exponent below -4 or of at least 7 gives E notation. So
// 0.0001 and 1234567 stay plain, 1e-5 and 1e7 do not, and the eight digits of 12345678 round to
// 1.234568E+07.
TEST(InvariantNumberTest, FormatsFloatsLikePrintfG7) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"},
        {-0.25f, "-0.25"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        {1e-5f, "1E-05"},
        {12345678.0f, "1.234568E+07"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f / 3.0f, "0.3333333"},
        {3.4028235e38f, "3.402823E+38"},
        {std::numeric_limits<float>::infinity(), "INF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InvariantNumber::FormatFloat(c.value), c.text) << c.value;
    }
}

TEST(InvariantNumberTest, MatchesPrintfForRandomFloatsAndReadsBackWhatItWrites) {
    std::mt19937 rng(20241223);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns, not random values, so that tiny, huge and subnormal floats all turn
        // up.
        const std::uint32_t raw = bits(rng);
        float value;
        std::memcpy(&value, &raw, sizeof value);
        // Infinity and NaN are left out; NaN compares unequal even to itself, so the read-back
        // check could not hold for it.
        if (!std::isfinite(value)) {
            continue;
        }
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.7G", value);
        const std::string text = InvariantNumber::FormatFloat(value);
        ASSERT_EQ(text, expected);
        // Seven digits are all the format keeps; reading gives the float nearest to them.
        ASSERT_EQ(InvariantNumber::ParseFloat(text), std::strtof(expected, nullptr)) << text;
    }
}

TEST(InvariantNumberTest, ParsesOnlyWholeInvariantFloats) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"0.5", 0.5f},
        {"-2.25", -2.25f},
        {"1E-05", 1e-5f},
        {"1e5", 1e5f},
        {"7", 7.0f},
        {".5", 0.5f},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"abc", std::nullopt},
        {"1.5x", std::nullopt},
        {"1e40", std::nullopt},
        {"1,000.5", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InvariantNumber::ParseFloat(c.text), c.value) << '"' << c.text << '"';
    }
}

// 2147483648 is one above the maximum and is refused, not wrapped or clamped. A point or an
// exponent is refused even where the value is whole.
TEST(InvariantNumberTest, ParsesOnlyWholeDecimalInt32) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {"x", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InvariantNumber::ParseInt(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(InvariantNumber::FormatInt(-2147483647 - 1), "-2147483648");
}

TEST(InvariantNumberTest, DecimalCommaLocaleChangesNothing) {
    ScopedLocale locale;
    // With a decimal point still in force the checks below would prove nothing.
    if (!locale.active()) {
        GTEST_SKIP() << "no de_DE or fr_FR locale installed";
    }
    EXPECT_EQ(InvariantNumber::FormatFloat(1234.5f), "1234.5");
    EXPECT_EQ(InvariantNumber::FormatFloat(1.5e-7f), "1.5E-07");
    EXPECT_EQ(InvariantNumber::ParseFloat("0.25"), 0.25f);
    EXPECT_EQ(InvariantNumber::ParseFloat("0,25"), std::nullopt);
}

} // namespace
