/*
 * Exercises font lookup against the fonts really installed on the machine, so the Noto and
 * Material Icons files named here must be present. Locate turns a family and style into a file and
 * face index, Open turns that into a face, and Chain, PrimaryFace and FaceFor choose among faces
 * for a requested family. Tests that count messages or watch a chain grow make their own
 * FontLibrary, since both depend on what was asked before; the others share one through
 * SharedFonts().
 */
#include "platform/text/FontLibrary.h"

#include "TextTestSupport.h"
#include "platform/log/Debug.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

struct InstalledFont {
    const char* family;
    const char* style;
    const char* fileName; // as Debian's font packages install it
};

void PrintTo(const InstalledFont& f, std::ostream* os) {
    *os << f.family << " " << f.style;
}

class FontLibraryLocateTest : public ::testing::TestWithParam<InstalledFont> {};

TEST_P(FontLibraryLocateTest, FindsTheFamilysFileAndOpensIt) {
    const InstalledFont& f = GetParam();
    const auto location = SharedFonts().Locate(f.family, f.style);
    ASSERT_TRUE(location.has_value());
    // Only the file name is compared, because the directory depends on the installation.
    EXPECT_EQ(std::filesystem::path(location->file).filename(), f.fileName);
    FontFace* face = SharedFonts().Open(*location);
    ASSERT_NE(face, nullptr);
    // The three CJK families share one .ttc file, so for them a wrong face index shows up only
    // here.
    EXPECT_EQ(face->familyName(), f.family);
    EXPECT_EQ(face->styleName(), f.style);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontLibraryLocateTest,
    ::testing::Values(InstalledFont{"Noto Sans", "Regular", "NotoSans-Regular.ttf"},
                      InstalledFont{"Noto Sans", "Bold", "NotoSans-Bold.ttf"},
                      InstalledFont{"Noto Sans Arabic", "Regular", "NotoSansArabic-Regular.ttf"},
                      InstalledFont{"Noto Sans Hebrew", "Regular", "NotoSansHebrew-Regular.ttf"},
                      InstalledFont{"Noto Sans Devanagari", "Regular",
                                    "NotoSansDevanagari-Regular.ttf"},
                      InstalledFont{"Noto Sans Thai", "Regular", "NotoSansThai-Regular.ttf"},
                      InstalledFont{"Noto Sans CJK SC", "Regular", "NotoSansCJK-Regular.ttc"},
                      InstalledFont{"Noto Sans CJK JP", "Regular", "NotoSansCJK-Regular.ttc"},
                      InstalledFont{"Noto Sans CJK KR", "Regular", "NotoSansCJK-Regular.ttc"},
                      InstalledFont{"Material Icons", "Regular", "MaterialIcons-Regular.ttf"}));

// fontconfig by itself answers an unknown family with the nearest font it has; Locate must report
// nothing instead, so that callers can tell the family is missing.
TEST(FontLibraryTest, AMissingFamilyIsNotReplacedBySubstitute) {
    EXPECT_FALSE(SharedFonts().Locate("No Such Family 4711").has_value());
    // Family names compare the way fontconfig compares them: case and blanks do not count.
    EXPECT_EQ(SharedFonts().Locate("notosans"), SharedFonts().Locate("Noto Sans"));
}

TEST(FontLibraryTest, FacesAreOpenedOncePerFileAndIndex) {
    const auto sc = SharedFonts().Locate("Noto Sans CJK SC");
    const auto jp = SharedFonts().Locate("Noto Sans CJK JP");
    ASSERT_TRUE(sc && jp);
    EXPECT_EQ(SharedFonts().Open(*sc), SharedFonts().Open(*sc));
    // One collection file, two faces.
    EXPECT_EQ(sc->file, jp->file);
    // The index has to be part of the cache key; going by file alone would hand out the Chinese
    // face for Japanese.
    EXPECT_NE(SharedFonts().Open(*sc), SharedFonts().Open(*jp));
}

TEST(FontLibraryTest, ChainStartsWithTheFamilyThenThePreferredListWithoutRepeats) {
    std::vector<std::string> families;
    for (const FontFace* face : SharedFonts().Chain("Noto Sans Thai")) {
        families.push_back(face->familyName());
    }
    const std::vector<std::string> expected = {
        "Noto Sans Thai",       "Noto Sans",        "Noto Sans Arabic", "Noto Sans Hebrew",
        "Noto Sans Devanagari", "Noto Sans CJK SC", "Noto Sans CJK JP", "Noto Sans CJK KR",
        "Material Icons"};
    // Compares the first nine only: a chain can grow at its end when a character is found by
    // coverage. Thai, asked for first, must not come again later in the list.
    EXPECT_EQ(std::vector(families.begin(), families.begin() + long(expected.size())), expected);
}

TEST(FontLibraryTest, FaceForPicksTheFirstFaceOfTheChainThatHasTheCharacter) {
    struct Case {
        char32_t cp;
        // One family or a comma-separated list in order of preference; blanks around names and
        // empty entries are skipped.
        std::string family;
        std::string expected;
    };
    // The order decides between faces that both have a character: U+AC00 is Hangul, yet the
    // Chinese CJK face stands before the Korean one and wins. A face without the character is
    // passed over, as with 'A' for Noto Sans Arabic.
    const Case cases[] = {
        {U'A', "Noto Sans", "Noto Sans"},
        {U'ж', "Noto Sans", "Noto Sans"},
        {0x0628, "Noto Sans", "Noto Sans Arabic"},
        {0x05D0, "Noto Sans", "Noto Sans Hebrew"},
        {0x0928, "Noto Sans", "Noto Sans Devanagari"},
        {0x0E2A, "Noto Sans", "Noto Sans Thai"},
        {0x4F60, "Noto Sans", "Noto Sans CJK SC"},
        {0xAC00, "Noto Sans", "Noto Sans CJK SC"},
        {0xE88A, "Noto Sans", "Material Icons"}, // the "home" icon
        // The language switch changes the family; the family's own face then wins.
        {0x4F60, "Noto Sans CJK JP", "Noto Sans CJK JP"},
        {U'5', "Noto Sans Arabic", "Noto Sans Arabic"},
        {U'A', "Noto Sans Arabic", "Noto Sans"},
        // A list: Latin from its first member, ideographs from the second before the Chinese.
        {U'A', "Noto Sans, Noto Sans CJK JP", "Noto Sans"},
        {0x76F4, "Noto Sans, Noto Sans CJK JP", "Noto Sans CJK JP"},
        {0x76F4, " Noto Sans , ,Noto Sans CJK KR ", "Noto Sans CJK KR"},
    };
    for (const Case& c : cases) {
        const FontFace* face = SharedFonts().FaceFor(c.cp, c.family);
        ASSERT_NE(face, nullptr) << std::hex << uint32_t(c.cp);
        EXPECT_EQ(face->familyName(), c.expected) << std::hex << uint32_t(c.cp);
    }
}

TEST(FontLibraryTest, CharactersOutsideThePreferredFontsAreFoundByCoverage) {
    // A library of its own, because a face found earlier would already be in the chain and the
    // size would not grow.
    FontLibrary fonts;
    const std::size_t before = fonts.Chain("Noto Sans").size();
    const FontFace* armenian = fonts.FaceFor(0x0531, "Noto Sans"); // Armenian capital ayb
    ASSERT_NE(armenian, nullptr);
    EXPECT_TRUE(armenian->HasGlyph(0x0531));
    // The face found joins the chain at its end, where it cannot take characters from the
    // preferred fonts.
    EXPECT_EQ(fonts.Chain("Noto Sans").size(), before + 1);
    EXPECT_EQ(fonts.Chain("Noto Sans").back(), armenian);
    // An unassigned code point no installed font has.
    EXPECT_EQ(fonts.FaceFor(0x0378, "Noto Sans"), nullptr);
}

TEST(FontLibraryTest, MissingFamilyFallsBackToNotoSansWithOneWarning) {
    // Repeated requests warn once, so a shared library could already have used up the warning.
    FontLibrary fonts;
    LogCapture cap;
    const FontFace* first = fonts.PrimaryFace("No Such Family 4711");
    const FontFace* again = fonts.PrimaryFace("No Such Family 4711");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->familyName(), "Noto Sans");
    EXPECT_EQ(again, first);
    EXPECT_EQ(cap.Messages(LogType::Warning),
              std::vector<std::string>{
                  "Font family 'No Such Family 4711' is not installed; using Noto Sans"});
    EXPECT_EQ(fonts.PrimaryFace("")->familyName(), "Noto Sans");
    EXPECT_EQ(cap.Entries().size(), 1u);
}

TEST(FontLibraryTest, UnreadableFileGivesNullAndOneError) {
    TempDir dir;
    const std::string path = (dir / "broken.ttf").string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a font", f);
    // Closing flushes the text to the file before the library reads it.
    std::fclose(f);

    FontLibrary fonts;
    LogCapture cap;
    EXPECT_EQ(fonts.Open({path, 0}), nullptr);
    // The failure is remembered: the second call gives null again without a second error.
    EXPECT_EQ(fonts.Open({path, 0}), nullptr);
    EXPECT_EQ(cap.Messages(LogType::Error).size(), 1u);
}

} // namespace
