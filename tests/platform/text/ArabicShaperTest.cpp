/*
 * Pins down how UTF-8 text becomes a string that a plain left-to-right label can draw: Arabic
 * letters are replaced by the form that fits their neighbours, and the order is reversed for
 * display. Cases go through Fix once and are compared as decoded code points. Line breaks keep
 * their place and text without Arabic keeps its order. Latin words and numbers inside Arabic text
 * move as a whole, with their own characters still left to right.
 */
#include "platform/text/ArabicShaper.h"

#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

struct ShapeCase {
    // Also the suffix of the generated test name, so it has to be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::string text;
    bool showTashkeel;
    // Digits move to the block from U+0660: '7' becomes U+0667, also in text without Arabic
    // letters.
    bool useHinduNumbers;
    std::u32string expected; // code points in display order, left to right
};

// googletest finds this by argument type and prints the name where it would otherwise dump the
// object's bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ArabicShaperFixTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ArabicShaperFixTest, GivesPresentationFormsInDisplayOrder) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(Utf8::Decode(ArabicShaper::Fix(c.text, c.showTashkeel, c.useHinduNumbers)),
              c.expected);
}

// Beh: isolated FE8F, final FE90, initial FE91, medial FE92.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArabicShaperFixTest,
    ::testing::Values(
        // seen initial, lam + alef as the final lam-alef ligature, meem isolated; reversed.
        ShapeCase{"Salam", "سلام", false, false, U"\uFEE1\uFEFC\uFEB3"},
        ShapeCase{"Isolated", "ب", false, false, U"\uFE8F"},
        ShapeCase{"InitialFinal", "بب", false, false, U"\uFE90\uFE91"},
        ShapeCase{"InitialMedialFinal", "ببب", false, false, U"\uFE90\uFE92\uFE91"},
        ShapeCase{"LamAlefIsolated", "لا", false, false, U"\uFEFB"},
        ShapeCase{"LamAlefHamzaFinal", "بلأ", false, false, U"\uFEF8\uFE91"},
        ShapeCase{"LamAlefMadda", "لآ", false, false, U"\uFEF5"},
        ShapeCase{"TwoWords", "بب ب", false, false, U"\uFE8F \uFE90\uFE91"},
        ShapeCase{"TashkeelDroppedByDefault", "بَبّ", false, false, U"\uFE90\uFE91"},
        // Kept marks follow their letter, where a left-to-right label puts them on it.
        ShapeCase{"TashkeelKept", "بَب", true, false, U"\uFE90\uFE91\u064E"},
        ShapeCase{"MixedLatinAndDigits", "مرحبا Hello 123", false, false,
                  U"Hello 123 \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        ShapeCase{"NumberBetweenArabicWords", "بب 12 ب", false, false, U"\uFE8F 12 \uFE90\uFE91"},
        ShapeCase{"LatinFirstStillRightToLeft", "Hello مرحبا", false, false,
                  U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3 Hello"},
        ShapeCase{"WesternDigitsByDefault", "رقم 42", false, false, U"42 \uFEE2\uFED7\uFEAD"},
        ShapeCase{"HinduDigits", "رقم 42", false, true, U"\u0664\u0662 \uFEE2\uFED7\uFEAD"},
        // The brackets are mirrored, so after the reversal they still enclose the word.
        ShapeCase{"BracketsMirrored", "(سلام)", false, false, U"(\uFEE1\uFEFC\uFEB3)"},
        ShapeCase{"EachLineOnItsOwn", "بب\nب\r\nلا", false, false,
                  U"\uFE90\uFE91\n\uFE8F\r\n\uFEFB"},
        ShapeCase{"LatinOnlyUnchanged", "Hello, world! 7", false, false, U"Hello, world! 7"},
        ShapeCase{"LatinOnlyHinduDigits", "Level 7", false, true, U"Level \u0667"},
        ShapeCase{"Empty", "", false, false, U""},
        ShapeCase{"MalformedByte", "\xFF", false, false, U"\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArabicShaperTest, TashkeelCoversTheArabicMarksOnly) {
    for (char32_t mark : {0x064B, 0x064E, 0x0651, 0x0652, 0x0670, 0x0610}) {
        EXPECT_TRUE(ArabicShaper::IsTashkeel(mark)) << std::hex << uint32_t(mark);
    }
    // Neither lying in the Arabic block nor being a combining mark is enough: the first three are
    // a letter, the tatweel and a digit, the last two are marks from outside the block.
    for (char32_t other : {0x0628, 0x0640, 0x0660, 0x0301, 0x05B0}) {
        EXPECT_FALSE(ArabicShaper::IsTashkeel(other)) << std::hex << uint32_t(other);
    }
}

} // namespace
