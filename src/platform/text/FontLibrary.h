#pragma once

#include "platform/text/FontFace.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct _FcConfig;

// The fonts text is drawn with. Fonts are named by family (and style), so switching language
// only switches family names; fontconfig finds the file, FreeType faces are opened once per
// (file, face index) and live as long as the library.
//
// Each family has a fallback chain: the family itself, then the preferred Noto families (Latin,
// Cyrillic and Greek; Arabic; Hebrew; Devanagari; Thai; CJK SC/JP/KR) and the Material Icons
// font. A character none of them has is looked up by coverage through fontconfig, and the font
// found joins that chain. A family that is not installed falls back to Noto Sans with one warning.
// A family may be a comma-separated list ("Noto Sans, Noto Sans CJK JP"): its members come first,
// in order, the first installed one being the primary face.
//
// Not thread-safe; the text code runs on the frame thread.
class FontLibrary {
public:
    static constexpr std::string_view kDefaultFamily = "Noto Sans";
    static constexpr std::string_view kIconFamily = "Material Icons";

    // The families tried after a text's own family, in order.
    static const std::vector<std::string>& PreferredFallbacks();

    // Throws std::runtime_error when FreeType or fontconfig cannot start.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The installed font of that family closest to the style, or nullopt when no installed font
    // has the family (fontconfig's nearest substitute does not count).
    std::optional<FontLocation> Locate(std::string_view family,
                                       std::string_view style = "Regular") const;
    // The face at that location, opened on first use; null (with one error) if it cannot be read.
    FontFace* Open(const FontLocation& location);

    // The face of the family, or Noto Sans with a one-time warning when the family is missing
    // (the next installed fallback if Noto Sans is missing too, with an error; null when no
    // font of the chain is installed). An empty family means Noto Sans.
    FontFace* PrimaryFace(std::string_view family, std::string_view style = "Regular");
    // The family's chain, primary face first. Grows when a coverage lookup adds a face.
    const std::vector<FontFace*>& Chain(std::string_view family,
                                        std::string_view style = "Regular");
    // The first face of the family's chain that has the character, else a face fontconfig finds
    // for it; null when no installed font has it.
    FontFace* FaceFor(char32_t cp, std::string_view family, std::string_view style = "Regular");

private:
    struct FallbackChain {
        std::vector<FontFace*> faces;
        std::unordered_set<char32_t> uncovered;
    };

    FallbackChain& ChainFor(std::string_view family, std::string_view style);
    FallbackChain BuildChain(std::string_view family, std::string_view style);
    FontFace* CoverageFallback(char32_t cp);
    void WarnOnce(const std::string& message);
    void ErrorOnce(const std::string& message);

    struct FT_LibraryRec_* ft_ = nullptr;
    _FcConfig* config_ = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
    std::map<std::string, FallbackChain, std::less<>> chains_;
    std::set<std::string> reported_;
};
