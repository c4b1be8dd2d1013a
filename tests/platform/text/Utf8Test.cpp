/*
 * Checks that UTF-8 decoding and encoding agree on valid text and put U+FFFD in place of what is
 * not valid.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, DecodesOrReplacesWithFffd) {
    EXPECT_EQ(Utf8::Decode(GetParam().bytes), GetParam().expected);
}

// A broken sequence gives one U+FFFD however many bytes it has, and decoding goes on after it. The
// "z" also ends the hex escape before it; a hex digit there would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8DecodeTest,
    ::testing::Values(DecodeCase{"Ascii", "Az09", U"Az09"},
                      DecodeCase{"AllLengths", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"é€😀"},
                      DecodeCase{"StrayContinuation", "a\x80z", U"a\uFFFDz"},
                      DecodeCase{"Overlong", "\xC0\xAFz", U"\uFFFDz"},
                      DecodeCase{"Surrogate", "\xED\xA0\x80z", U"\uFFFDz"},
                      DecodeCase{"Truncated", "\xE2\x82", U"\uFFFD"},
                      DecodeCase{"AboveUnicode", "\xF4\x90\x80\x80", U"\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Test, EncodeRoundTripsAndReplacesInvalidScalars) {
    const std::u32string text = U"Aé€😀\U0010FFFF";
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
    // A lone surrogate and the first value past U+10FFFF both become the three bytes of U+FFFD.
    EXPECT_EQ(Utf8::Encode(std::u32string(1, char32_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(std::u32string(1, char32_t(0x110000))), "\xEF\xBF\xBD");
}

} // namespace
