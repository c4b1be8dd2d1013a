// Every string of every language file draws with real glyphs: for each character the text
// engine's own lookup (the family's fallback chain, then fontconfig's coverage search) must find
// a face that maps it, or the label would show the missing-glyph box.

#include "platform/text/ArabicShaper.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The translated texts use the default family; Korean texts are given the Korean face and
// Japanese ones the default family with the Japanese ideographs first.
const std::map<std::string, std::vector<std::string>> kExtraFamilies = {
    {"ko", {"Noto Sans CJK KR"}},
    {"jp", {"Noto Sans, Noto Sans CJK JP"}},
};

FontLibrary& Fonts() {
    static FontLibrary fonts;
    return fonts;
}

std::filesystem::path LanguageFolder() {
    return std::filesystem::path(NA_ASSET_DIR) / "Resources/XML/Languages";
}

// "Language_ko.xml" -> "ko"; empty for other files.
std::string CodeOf(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    const std::string prefix = "Language_";
    return file.extension() == ".xml" && stem.starts_with(prefix) ? stem.substr(prefix.size())
                                                                  : std::string();
}

// Every string a language file gives the game: key values, messages and the notification.
std::vector<std::string> StringsOf(const std::filesystem::path& file) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    EXPECT_TRUE(parsed) << file << ": " << parsed.description();
    std::vector<std::string> strings;
    for (const pugi::xml_node entry : doc.document_element().children()) {
        if (entry.type() == pugi::node_element) {
            strings.emplace_back(entry.text().get());
        }
    }
    return strings;
}

bool NeedsGlyph(char32_t cp) {
    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
    const bool blank = cp == U' ' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200F);
    return !control && !blank;
}

// The characters of the text, as the game hands it to a label, that no face draws.
std::set<char32_t> MissingGlyphs(std::string_view text, std::string_view family) {
    // Arabic is shaped into presentation forms when a file is read; text without a
    // right-to-left letter comes back unchanged.
    const std::u32string shaped = Utf8::Decode(ArabicShaper::Fix(text));
    std::set<char32_t> missing;
    for (const char32_t cp : shaped) {
        if (NeedsGlyph(cp) && Fonts().FaceFor(cp, family) == nullptr) {
            missing.insert(cp);
        }
    }
    return missing;
}

std::string Hex(const std::set<char32_t>& cps) {
    std::ostringstream out;
    for (const char32_t cp : cps) {
        out << " U+" << std::hex << std::uppercase << std::uint32_t(cp);
    }
    return out.str();
}

} // namespace

TEST(GlyphCoverageTest, ACharacterNoFaceHasIsReported) {
    // A code point of the supplementary private-use area A: no installed font maps it (the
    // icon font fills the basic plane's private-use area and plane 16's last code points).
    EXPECT_EQ(MissingGlyphs("Nail \xF3\xB0\x80\x80 Atelier\n", FontLibrary::kDefaultFamily),
              std::set<char32_t>{0xF0000});
    EXPECT_TRUE(MissingGlyphs(" \t\n", FontLibrary::kDefaultFamily).empty());
}

TEST(GlyphCoverageTest, EveryLanguageFileDrawsWithRealGlyphs) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LanguageFolder())) {
        const std::string code = CodeOf(entry.path());
        if (code.empty()) {
            continue;
        }
        ++files;
        std::vector<std::string> families = {std::string(FontLibrary::kDefaultFamily)};
        if (const auto extra = kExtraFamilies.find(code); extra != kExtraFamilies.end()) {
            families.insert(families.end(), extra->second.begin(), extra->second.end());
        }
        const std::vector<std::string> strings = StringsOf(entry.path());
        EXPECT_FALSE(strings.empty()) << code;
        for (const std::string& family : families) {
            for (const std::string& text : strings) {
                const std::set<char32_t> missing = MissingGlyphs(text, family);
                EXPECT_TRUE(missing.empty()) << code << " in " << family << ": \"" << text
                                             << "\" has no glyph for" << Hex(missing);
            }
        }
    }
    EXPECT_GT(files, 0) << "no language file in " << LanguageFolder();
}
