/*
 * Checks where a text layout puts its glyphs: the face each script gets, reading direction, line
 * breaks, alignment, truncation, line spacing and best fit. The tests fill in a TextSettings, pass
 * it with UTF-8 text to TextLayout::Build and inspect the lines and glyph quads that come back;
 * one also draws them through the same atlas. The fixture pairs its own atlas and layout with the
 * program-wide font library, and the parameterised suites derive from it. In the results y grows
 * upwards from the rectangle's bottom, and character indices count code points, not bytes.
 */
#include "platform/text/TextLayout.h"

#include "TextTestSupport.h"
#include "platform/log/Debug.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// Background of the script sheet. InkPixels counts a pixel as ink when it differs from the
// background it is given, so the fill and the check must use the same value.
constexpr Color32 kWhiteText{255, 255, 255, 255};

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutResult Build(std::string_view text, const TextSettings& settings) {
        return layout.Build(text, settings);
    }

    // The text's width on one line at that size.
    float Width(std::string_view text, int size = 24) {
        // Overflow mode keeps the text from wrapping, so preferredWidth is that of the unbroken
        // line. Wrap tests build their rectangles from it and so need no pixel numbers that depend
        // on the fonts.
        TextSettings s;
        s.fontSize = size;
        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        return Build(text, s).preferredWidth;
    }

    // LineText cuts by the line's character indices, so text must be the same string that went to
    // Build, or the indices point at other characters.
    std::vector<std::string> Lines(std::string_view text, const TextLayoutResult& r) {
        std::vector<std::string> lines;
        for (const TextLine& line : r.lines) {
            lines.push_back(LineText(text, line));
        }
        return lines;
    }

    // Takes the result by value because the sort reorders the glyphs; the caller's copy keeps the
    // order Build gave it. A cluster is the index of the character behind a glyph, so three
    // right-to-left letters read 2, 1, 0.
    static std::vector<int> ClustersLeftToRight(TextLayoutResult r) {
        std::stable_sort(
            r.glyphs.begin(), r.glyphs.end(),
            [](const GlyphQuad& a, const GlyphQuad& b) { return a.screen.x < b.screen.x; });
        std::vector<int> clusters;
        for (const GlyphQuad& q : r.glyphs) {
            clusters.push_back(q.cluster);
        }
        return clusters;
    }

    // Must stay declared before layout: members are initialised in declaration order, and layout's
    // constructor is handed the atlas.
    GlyphAtlas atlas;
    TextLayout layout{SharedFonts(), atlas};
};

// ---- every script the game's languages need ----

struct ScriptLine {
    const char* name;
    std::string text;
    TextDirection direction;
    const char* family;         // the label's font
    const char* expectedFamily; // the face the fallback chain must pick
};

// The Arabic phrase comes twice, shaped beforehand and placed as given, then as plain logical
// text; both must end on the same Arabic face. Japanese and Korean name their own CJK family as
// the label's font, while Chinese starts from Noto Sans and must reach the SC face by fallback.
std::vector<ScriptLine> ScriptLines() {
    const auto logical = TextDirection::Logical;
    const auto asGiven = TextDirection::AsGiven;
    return {
        {"Latin", "Nail Atelier: polish & glitter", logical, "Noto Sans", "Noto Sans"},
        {"Cyrillic", "Съешь же ещё этих мягких булок", logical, "Noto Sans", "Noto Sans"},
        {"Greek", "Καλημέρα κόσμε", logical, "Noto Sans", "Noto Sans"},
        {"ArabicPreShaped", ArabicShaper::Fix("مرحبا بالعالم"), asGiven, "Noto Sans",
         "Noto Sans Arabic"},
        {"ArabicLogical", "مرحبا بالعالم", logical, "Noto Sans", "Noto Sans Arabic"},
        {"Hebrew", "שלום עולם", logical, "Noto Sans", "Noto Sans Hebrew"},
        {"Devanagari", "नमस्ते दुनिया", logical, "Noto Sans", "Noto Sans Devanagari"},
        {"Thai", "สวัสดีชาวโลก", logical, "Noto Sans", "Noto Sans Thai"},
        {"Chinese", "你好世界", logical, "Noto Sans", "Noto Sans CJK SC"},
        {"Japanese", "こんにちは世界", logical, "Noto Sans CJK JP", "Noto Sans CJK JP"},
        {"Korean", "안녕하세요 세계", logical, "Noto Sans CJK KR", "Noto Sans CJK KR"},
        {"Icons", "\uE88A \uE8B8 \uE87D", logical, "Noto Sans", "Material Icons"},
    };
}

// Also writes the lines to a PNG for a look by eye.
TEST_F(TextLayoutTest, EveryScriptRendersWithInkAndNoMissingGlyphs) {
    const std::vector<ScriptLine> lines = ScriptLines();
    constexpr int kBand = 48;
    constexpr int kWidth = 640;
    const int height = kBand * int(lines.size());
    Texture2D sheet = FilledTexture(kWidth, height, kWhiteText);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ScriptLine& line = lines[i];
        SCOPED_TRACE(line.name);
        TextSettings s;
        s.fontFamily = line.family;
        s.fontSize = 28;
        // The sheet is drawn with an x origin of 8, so taking 16 off the width leaves 8 pixels on
        // both sides.
        s.width = kWidth - 16;
        s.height = kBand;
        s.alignment = TextAnchor::MiddleLeft;
        // Without this, a text wider than the 624 pixels would wrap and fail the one-line check
        // below.
        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        s.direction = line.direction;
        const TextLayoutResult r = Build(line.text, s);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0].missingGlyphs, 0);
        ASSERT_FALSE(r.glyphs.empty());
        for (const GlyphQuad& q : r.glyphs) {
            // Glyph 0 is the font's "not defined" box, so it must not appear even if the missing
            // count is 0.
            EXPECT_NE(q.glyphId, 0u);
            EXPECT_EQ(q.face->familyName(), line.expectedFamily);
        }
        // Row 0 is the bottom of the sheet, so bands are counted down from the top: with 12 lines
        // the height is 576, i = 0 gives 528 and i = 11 gives 0.
        const int bandY = height - kBand * int(i + 1); // first line at the top
        TextRasterizer::Draw(r, atlas, sheet, Color::black(), 8, bandY);
        // Counts ink only inside this line's own band, so glyphs that are laid out but drawn blank
        // or in the wrong place fail here.
        EXPECT_GT(InkPixels(sheet, 0, bandY, kWidth, bandY + kBand, kWhiteText), 100);
    }
    const std::vector<std::uint8_t> png = sheet.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    std::ofstream("/tmp/nail-atelier-text-scripts.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

// ---- direction ----

TEST_F(TextLayoutTest, PreShapedArabicIsPlacedInStringOrderNotReversedAgain) {
    const std::string shaped = ArabicShaper::Fix("سلام عليكم");
    const FontFace* arabic = SharedFonts().PrimaryFace("Noto Sans Arabic");
    std::vector<std::uint32_t> expected;
    for (char32_t cp : Utf8::Decode(shaped)) {
        // The layout makes no quad for a space, so a space in the expected list would shift every
        // id after it.
        if (cp != U' ') {
            expected.push_back(arabic->GlyphIndex(cp));
        }
    }
    TextSettings s;
    s.fontSize = 24;
    s.width = 400;
    s.height = 100;
    const TextLayoutResult r = Build(shaped, s); // TextDirection::AsGiven is the default
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < r.glyphs.size(); ++i) {
        ids.push_back(r.glyphs[i].glyphId);
        // Both x and cluster must rise strictly from glyph to glyph, which ties string order to
        // left-to-right order. A second reversal would make one of them fall.
        if (i > 0) {
            EXPECT_GT(r.glyphs[i].screen.x, r.glyphs[i - 1].screen.x);
            EXPECT_GT(r.glyphs[i].cluster, r.glyphs[i - 1].cluster);
        }
    }
    EXPECT_EQ(ids, expected);
}

TEST_F(TextLayoutTest, LogicalArabicIsJoinedAndReadsRightToLeft) {
    TextSettings s;
    s.fontSize = 24;
    s.width = 400;
    s.height = 100;
    s.direction = TextDirection::Logical;
    const TextLayoutResult r = Build("سلام", s);
    // Seen, the lam-alef ligature, meem: the first letter is the rightmost glyph.
    EXPECT_EQ(ClustersLeftToRight(r), (std::vector<int>{3, 1, 0}));
    const FontFace* arabic = SharedFonts().PrimaryFace("Noto Sans Arabic");
    const auto seen = std::find_if(r.glyphs.begin(), r.glyphs.end(),
                                   [](const GlyphQuad& q) { return q.cluster == 0; });
    // An ASSERT, because the next check dereferences the iterator.
    ASSERT_NE(seen, r.glyphs.end());
    EXPECT_NE(seen->glyphId, arabic->GlyphIndex(0x0633)); // joined, not the isolated form
}

// In the first string Hello is 0 to 4, the Arabic word 6 to 10 and the digits 12 to 14; 5 and 11
// are spaces, which have no glyph and so are absent from the expected list. In the second string
// the Arabic word is 0 to 4 and Hello 6 to 10.
TEST_F(TextLayoutTest, LogicalMixedLinesKeepLatinAndNumbersLeftToRight) {
    TextSettings s;
    s.fontSize = 24;
    s.width = 600;
    s.height = 100;
    s.direction = TextDirection::Logical;
    // Left-to-right paragraph; digits after Arabic letters are Arabic numbers and travel with
    // the Arabic run, still reading 1-2-3.
    EXPECT_EQ(ClustersLeftToRight(Build("Hello مرحبا 123", s)),
              (std::vector<int>{0, 1, 2, 3, 4, 12, 13, 14, 10, 9, 8, 7, 6}));
    // Right-to-left paragraph: the Latin word sits at the left end, still left to right.
    EXPECT_EQ(ClustersLeftToRight(Build("مرحبا Hello", s)),
              (std::vector<int>{6, 7, 8, 9, 10, 4, 3, 2, 1, 0}));
}

// ---- wrapping ----

struct WrapCase {
    const char* name;
    std::string text;
    std::string fit; // the rectangle is just wider than this text on one line
    HorizontalWrapMode mode;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Failures then show the case's name instead of a dump of its bytes.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface rather than TestWithParam, because the base fixture already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class TextLayoutWrapTest : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextLayoutWrapTest, BreaksLinesWhereTheRulesAllow) {
    const WrapCase& c = GetParam();
    TextSettings s;
    s.fontSize = 24;
    // The half pixel absorbs rounding, so the fit text itself is not broken, yet it is too narrow
    // to let another character in.
    s.width = Width(c.fit) + 0.5f;
    // Tall enough that no line is dropped for lack of height, which would look like a wrong break.
    s.height = 1000;
    s.horizontalOverflow = c.mode;
    const TextLayoutResult r = Build(c.text, s);
    EXPECT_EQ(Lines(c.text, r), c.expected);
    for (const TextLine& line : r.lines) {
        // An Overflow line may be wider than the rectangle, so the limit holds for Wrap only. In
        // SpacesHangPastTheEdge it also shows that the width leaves out the spaces at the break.
        if (c.mode == HorizontalWrapMode::Wrap) {
            EXPECT_LE(line.width, s.width);
        }
    }
}

// In NoBreakBeforeFullStop the first two characters would fit, but the full stop would then open
// the next line, so the break moves back and the first character stands alone. Two line feeds in a
// row give an empty line between them, while empty text gives no line at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutWrapTest,
    ::testing::Values(
        WrapCase{
            "AtSpaces", "aaa bbb ccc", "aaa bbb", HorizontalWrapMode::Wrap, {"aaa bbb", "ccc"}},
        WrapCase{"SpacesHangPastTheEdge",
                 "aaa   aaa aaa",
                 "aaa",
                 HorizontalWrapMode::Wrap,
                 {"aaa", "aaa", "aaa"}},
        WrapCase{
            "LongWordSplit", "abcdefghij", "abcde", HorizontalWrapMode::Wrap, {"abcde", "fghij"}},
        WrapCase{"CjkAnywhere",
                 "你好世界你好",
                 "你好世",
                 HorizontalWrapMode::Wrap,
                 {"你好世", "界你好"}},
        WrapCase{"NoBreakBeforeFullStop",
                 "你好。世界",
                 "你好",
                 HorizontalWrapMode::Wrap,
                 {"你", "好。", "世界"}},
        WrapCase{"LineFeedsAlwaysBreak",
                 "ab\n\ncd",
                 "abcdefgh",
                 HorizontalWrapMode::Wrap,
                 {"ab", "", "cd"}},
        WrapCase{"OverflowKeepsOneLine",
                 "aaa bbb ccc",
                 "aaa",
                 HorizontalWrapMode::Overflow,
                 {"aaa bbb ccc"}},
        WrapCase{"OverflowStillBreaksAtLineFeeds",
                 "aaa bbb\nccc",
                 "aaa",
                 HorizontalWrapMode::Overflow,
                 {"aaa bbb", "ccc"}},
        WrapCase{"Empty", "", "a", HorizontalWrapMode::Wrap, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- alignment ----

struct AlignCase {
    TextAnchor anchor;
    int column; // 0 left, 1 center, 2 right
    int row;    // 0 upper, 1 middle, 2 lower
};

class TextLayoutAlignTest : public TextLayoutTest,
                            public ::testing::WithParamInterface<AlignCase> {};

// The two lines differ in width, so center and right alignment only pass when x is worked out for
// each line and not once for the block.
TEST_P(TextLayoutAlignTest, PlacesTheBlockAndEachLine) {
    const AlignCase& c = GetParam();
    TextSettings s;
    s.fontSize = 20;
    s.width = 300;
    s.height = 200;
    s.alignment = c.anchor;
    const TextLayoutResult r = Build("Hi\nthere, nails", s);
    ASSERT_EQ(r.lines.size(), 2u);
    for (const TextLine& line : r.lines) {
        const float left = line.x;
        const float right = s.width - (line.x + line.width);
        const float expectedGap[] = {left, left - right, right};
        EXPECT_NEAR(expectedGap[c.column], 0.0f, 1.0f) << "left " << left << " right " << right;
    }
    // Ascent and descent are both added to the baseline, so descent is negative below it. The gaps
    // run from the rectangle's edges to the line boxes, not to the ink.
    const float top = s.height - (r.lines.front().baseline + r.lines.front().ascent);
    const float bottom = r.lines.back().baseline + r.lines.back().descent;
    const float expectedGap[] = {top, top - bottom, bottom};
    EXPECT_NEAR(expectedGap[c.row], 0.0f, 1.0f) << "top " << top << " bottom " << bottom;
    // Lines go down the rectangle.
    EXPECT_LT(r.lines.back().baseline, r.lines.front().baseline);
    for (const GlyphQuad& q : r.glyphs) {
        // Sideways there are 2 pixels of slack, since ink may reach past a glyph's advance;
        // vertically the quads must stay inside.
        EXPECT_GE(q.screen.xMin(), -2.0f);
        EXPECT_LE(q.screen.xMax(), s.width + 2.0f);
        EXPECT_GE(q.screen.yMin(), 0.0f);
        EXPECT_LE(q.screen.yMax(), s.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextLayoutAlignTest,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{TextAnchor::UpperCenter, 1, 0},
                                           AlignCase{TextAnchor::UpperRight, 2, 0},
                                           AlignCase{TextAnchor::MiddleLeft, 0, 1},
                                           AlignCase{TextAnchor::MiddleCenter, 1, 1},
                                           AlignCase{TextAnchor::MiddleRight, 2, 1},
                                           AlignCase{TextAnchor::LowerLeft, 0, 2},
                                           AlignCase{TextAnchor::LowerCenter, 1, 2},
                                           AlignCase{TextAnchor::LowerRight, 2, 2}));

// ---- vertical overflow, line spacing ----

TEST_F(TextLayoutTest, TruncateDropsTheLinesThatDoNotFit) {
    TextSettings s;
    s.fontSize = 20;
    s.width = 300;
    s.height = 1000;
    // This roomy build only measures where the lines fall. If the first line's top were at 990 and
    // the second's bottom at 942, the height set below would be 990 - 942 + 1 = 49, which leaves
    // no room for the third.
    const TextLayoutResult all = Build("one\ntwo\nthree", s);
    ASSERT_EQ(all.lines.size(), 3u);
    const TextLine& second = all.lines[1];
    // Just tall enough for two lines.
    s.height = all.lines[0].baseline + all.lines[0].ascent - (second.baseline + second.descent) + 1;
    const TextLayoutResult truncated = Build("one\ntwo\nthree", s);
    EXPECT_EQ(Lines("one\ntwo\nthree", truncated), (std::vector<std::string>{"one", "two"}));
    // The preferred height still covers all three lines after truncation, so it is larger than the
    // rectangle.
    EXPECT_EQ(truncated.preferredHeight, all.preferredHeight);
    EXPECT_GT(truncated.preferredHeight, s.height);
    for (const GlyphQuad& q : truncated.glyphs) {
        // Line numbers start at 0, so 2 is the dropped line; its glyphs must be gone too.
        EXPECT_LT(q.line, 2);
    }
    // Up to here the test relied on truncation being the default; the same small rectangle now
    // keeps all lines.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(Build("one\ntwo\nthree", s).lines.size(), 3u);
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenBaselines) {
    TextSettings s;
    s.fontSize = 20;
    s.width = 300;
    s.height = 1000;
    const TextLayoutResult single = Build("a\nb", s);
    s.lineSpacing = 2.0f;
    const TextLayoutResult spaced = Build("a\nb", s);
    const float gap1 = single.lines[0].baseline - single.lines[1].baseline;
    const float gap2 = spaced.lines[0].baseline - spaced.lines[1].baseline;
    EXPECT_NEAR(gap2, 2.0f * gap1, 1.0f);
    // Two lines have a single gap, so doubling the spacing adds one gap to the height: with a gap
    // of 27 the baselines lie 54 apart and the height grows by 27.
    EXPECT_NEAR(spaced.preferredHeight - single.preferredHeight, gap1, 1.0f);
}

// ---- best fit ----

struct FitCase {
    const char* name;
    std::string text;
    float width;
    float height;
    int minSize;
    int maxSize;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class TextLayoutBestFitTest : public TextLayoutTest, public ::testing::WithParamInterface<FitCase> {
protected:
    // Independent of best fit: at this size, do all lines fit, none splitting a word?
    bool FitsAt(const FitCase& c, int size) {
        TextSettings s;
        s.fontSize = size;
        s.width = c.width;
        s.height = c.height;
        // Keeps all the lines in the result, so the loop below judges the whole text.
        s.verticalOverflow = VerticalWrapMode::Overflow;
        const TextLayoutResult r = Build(c.text, s);
        if (r.preferredHeight > c.height) {
            return false;
        }
        const std::u32string cps = Utf8::Decode(c.text);
        for (const TextLine& line : r.lines) {
            // One past the line's last character, so cps[end] is what follows the line, and the
            // test for the end of the text has to come first. "extraordinaire" split after "extra"
            // has an "o" next, which makes the size fail.
            const auto end = std::size_t(line.endChar);
            // Lines may end at a space, at the end, or next to a CJK character.
            const bool endsWord = end == cps.size() || cps[end] == U' ' || cps[end] >= 0x3000 ||
                                  (end > 0 && cps[end - 1] >= 0x3000);
            if (line.width > c.width || !endsWord) {
                return false;
            }
        }
        return true;
    }
};

TEST_P(TextLayoutBestFitTest, PicksTheLargestSizeThatFits) {
    const FitCase& c = GetParam();
    // The minimum is the answer when nothing fits, as in the 4 x 4 case, which stays at 9. The
    // loop does not stop at a size that fails, so a larger one that fits again still wins.
    int expected = c.minSize;
    for (int size = c.minSize; size <= c.maxSize; ++size) {
        if (FitsAt(c, size)) {
            expected = size;
        }
    }
    TextSettings s;
    s.fontSize = 3; // ignored by best fit
    s.width = c.width;
    s.height = c.height;
    s.bestFit = true;
    s.minSize = c.minSize;
    s.maxSize = c.maxSize;
    const TextLayoutResult r = Build(c.text, s);
    EXPECT_EQ(r.fontSize, expected);
    // The lambda turns s into a fixed-size setup by reference, so it must run after r is built.
    // Best fit has to give the same height as a plain build at the chosen size.
    EXPECT_NEAR(
        r.preferredHeight,
        [&] {
            s.bestFit = false;
            s.fontSize = expected;
            return Build(c.text, s).preferredHeight;
        }(),
        0.01f);
}

// Different limits decide the size: LongestWordLimits has height to spare but may not split its
// long word, and MaxFits has room left over and stops at maxSize.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutBestFitTest,
    ::testing::Values(FitCase{"WrappedSentence", "Choose a polish for every nail", 220, 70, 8, 60},
                      FitCase{"LongestWordLimits", "Sparkle extraordinaire", 150, 400, 8, 80},
                      FitCase{"MaxFits", "Hi", 500, 500, 10, 40},
                      FitCase{"NothingFitsGivesMin", "Polish", 4, 4, 9, 30},
                      FitCase{"ChineseWraps", "选择你喜欢的指甲油颜色", 120, 90, 8, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- fonts ----

TEST_F(TextLayoutTest, AdvancesFollowTheSizeBackAndForth) {
    // Faces are shared by every size; a stale advance cache would show here.
    const float at24 = Width("Hello nails", 24);
    const float at48 = Width("Hello nails", 48);
    EXPECT_NEAR(at48, 2.0f * at24, 1.0f);
    // Exact equality, unlike the doubled width above: returning to a size must repeat its first
    // result.
    EXPECT_EQ(Width("Hello nails", 24), at24);
}

TEST_F(TextLayoutTest, IconNamesBecomeIconsInTheIconFamily) {
    TextSettings s;
    s.fontFamily = "Material Icons";
    s.fontSize = 24;
    s.height = 100;
    // Four letters give one glyph, because the icon font replaces the name with a ligature. It
    // must be the glyph that code point 0xE88A maps to directly.
    const TextLayoutResult r = Build("home", s);
    ASSERT_EQ(r.glyphs.size(), 1u);
    EXPECT_EQ(r.glyphs[0].glyphId, SharedFonts().PrimaryFace("Material Icons")->GlyphIndex(0xE88A));
}

TEST(TextLayoutFontTest, MissingFamilyDrawsWithNotoSansAndWarnsOnce) {
    // A library of its own, so the number of warnings does not depend on what earlier tests asked
    // of the shared one.
    FontLibrary fonts;
    GlyphAtlas atlas;
    TextLayout layout(fonts, atlas);
    // Has to exist before the first Build, which logs the warning. The whole list is compared
    // below, so a second warning from the second Build would fail.
    LogCapture cap;
    TextSettings s;
    s.fontFamily = "Ornamental Script Pro";
    layout.Build("Nails", s);
    const TextLayoutResult r = layout.Build("Nails", s);
    ASSERT_EQ(r.glyphs.size(), 5u);
    for (const GlyphQuad& q : r.glyphs) {
        EXPECT_EQ(q.face->familyName(), "Noto Sans");
    }
    EXPECT_EQ(cap.Messages(LogType::Warning),
              std::vector<std::string>{
                  "Font family 'Ornamental Script Pro' is not installed; using Noto Sans"});
}

TEST_F(TextLayoutTest, MarkupIsDrawnAsWritten) {
    TextSettings s;
    s.width = 400;
    const std::string text = "<b>x</b>";
    // The text is 8 ASCII characters without a space, so bytes and glyphs match one to one; a
    // layout that interpreted the tags would give 1.
    EXPECT_EQ(Build(text, s).glyphs.size(), text.size());
}

} // namespace
