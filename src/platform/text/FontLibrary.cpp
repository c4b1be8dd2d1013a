/*
 * Finds fonts through fontconfig, opens them with FreeType and picks the face that can draw a
 * character. A request goes from FaceFor, Chain or PrimaryFace to ChainFor, which has BuildChain
 * assemble the chain on first use: Locate finds a file and Open turns it into a face. FaceFor
 * scans that chain and turns to CoverageFallback only when nothing there has the character. faces_
 * owns the faces while chains_ holds plain pointers to them, so a face must outlive the chains.
 * Failed lookups are cached too, and reported_ keeps a repeated message from being logged again.
 */
#include "platform/text/FontLibrary.h"

#include "platform/log/Debug.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

const FcChar8* FcText(const std::string& s) {
    return reinterpret_cast<const FcChar8*>(s.c_str());
}

// Fontconfig patterns are reference counted C objects; this releases one at scope end.
struct PatternHandle {
    FcPattern* p = nullptr;
    explicit PatternHandle(FcPattern* pattern) : p(pattern) {}
    ~PatternHandle() {
        if (p) {
            FcPatternDestroy(p);
        }
    }
    PatternHandle(const PatternHandle&) = delete;
    PatternHandle& operator=(const PatternHandle&) = delete;
};

// Lower case without blanks: fontconfig compares family names that way.
std::string FamilyKey(std::string_view name) {
    std::string key;
    for (char c : name) {
        if (c != ' ') {
            // tolower is undefined for negative values other than EOF, which a plain char can give
            // for UTF-8 bytes above 0x7F; hence the cast.
            key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return key;
}

// True when one of the pattern's family names is the requested one.
bool HasFamily(FcPattern* pattern, const std::string& family) {
    const std::string wanted = FamilyKey(family);
    FcChar8* name = nullptr;
    // A font can list several family names, such as localised ones. A match on one is enough, and
    // the loop stops when i runs past the last.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FamilyKey(reinterpret_cast<const char*>(name)) == wanted) {
            return true;
        }
    }
    return false;
}

std::optional<FontLocation> LocationOf(FcPattern* pattern) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    int index = 0;
    // The result is not checked: without FC_INDEX in the pattern, index stays 0, the first face.
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    return FontLocation{reinterpret_cast<const char*>(file), index};
}

std::string ChainKey(std::string_view family, std::string_view style) {
    std::string key(family);
    // The NUL keeps apart pairs that would otherwise join alike, such as "AB" + "C" and "A" +
    // "BC".
    key.push_back('\0');
    key.append(style);
    return key;
}

// "A, B" names two families tried in that order before the preferred fallbacks, so a label can
// put the Japanese forms of the shared ideographs ahead of the Chinese ones.
std::vector<std::string> SplitFamilies(std::string_view list) {
    std::vector<std::string> families;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // With no comma left, npos makes this the whole rest. "A, ,B" gives A and B; the blank
        // part is dropped below.
        std::string_view part = list.substr(0, comma);
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        while (!part.empty() && part.back() == ' ') {
            part.remove_suffix(1);
        }
        if (!part.empty()) {
            families.emplace_back(part);
        }
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return families;
}

std::string Quoted(std::string_view s) {
    std::string quoted = "'";
    quoted.append(s).append("'");
    return quoted;
}

} // namespace

const std::vector<std::string>& FontLibrary::PreferredFallbacks() {
    static const std::vector<std::string> kFamilies = {
        "Noto Sans",
        "Noto Sans Arabic",
        "Noto Sans Hebrew",
        "Noto Sans Devanagari",
        "Noto Sans Thai",
        "Noto Sans CJK SC",
        "Noto Sans CJK JP",
        "Noto Sans CJK KR",
        std::string(kIconFamily),
    };
    return kFamilies;
}

FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        throw std::runtime_error("FontLibrary: FreeType could not start");
    }
    ft_ = library;
    config_ = FcInitLoadConfigAndFonts();
    if (!config_) {
        // The destructor does not run when the constructor throws, so FreeType is released by
        // hand.
        FT_Done_FreeType(ft_);
        throw std::runtime_error("FontLibrary: fontconfig could not load its configuration");
    }
}

FontLibrary::~FontLibrary() {
    chains_.clear();
    faces_.clear(); // every face goes before the FreeType library that made it
    FcConfigDestroy(config_);
    FT_Done_FreeType(ft_);
}

std::optional<FontLocation> FontLibrary::Locate(std::string_view family,
                                                std::string_view style) const {
    // A string_view need not end in NUL, which fontconfig's string arguments require, so both are
    // copied.
    const std::string familyText(family);
    const std::string styleText(style);
    PatternHandle pattern(FcPatternCreate());
    FcPatternAddString(pattern.p, FC_FAMILY, FcText(familyText));
    if (!styleText.empty()) {
        FcPatternAddString(pattern.p, FC_STYLE, FcText(styleText));
    }
    FcConfigSubstitute(config_, pattern.p, FcMatchPattern);
    FcDefaultSubstitute(pattern.p);
    FcResult result = FcResultNoMatch;
    PatternHandle match(FcFontMatch(config_, pattern.p, &result));
    // FcFontMatch offers its nearest font even for an unknown name. The check uses the requested
    // name, not the pattern, because substitution can add other families to the pattern.
    if (!match.p || !HasFamily(match.p, familyText)) {
        return std::nullopt;
    }
    return LocationOf(match.p);
}

FontFace* FontLibrary::Open(const FontLocation& location) {
    const auto key = std::make_pair(location.file, location.index);
    if (auto it = faces_.find(key); it != faces_.end()) {
        return it->second.get();
    }
    std::string error;
    auto face = FontFace::Open(ft_, location, &error);
    if (!face) {
        ErrorOnce("FontLibrary: " + error);
    }
    // A face that failed stays null in the cache, so the file is not read again.
    return faces_.emplace(key, std::move(face)).first->second.get();
}

FontFace* FontLibrary::PrimaryFace(std::string_view family, std::string_view style) {
    const std::vector<FontFace*>& faces = ChainFor(family, style).faces;
    return faces.empty() ? nullptr : faces.front();
}

const std::vector<FontFace*>& FontLibrary::Chain(std::string_view family, std::string_view style) {
    return ChainFor(family, style).faces;
}

FontFace* FontLibrary::FaceFor(char32_t cp, std::string_view family, std::string_view style) {
    FallbackChain& chain = ChainFor(family, style);
    for (FontFace* face : chain.faces) {
        if (face->HasGlyph(cp)) {
            return face;
        }
    }
    // Remembering misses spares a fontconfig search each time the same character comes up again.
    if (chain.uncovered.contains(cp)) {
        return nullptr;
    }
    // This can add to faces_ but not to chains_, so the chain reference stays valid.
    FontFace* found = CoverageFallback(cp);
    if (!found) {
        chain.uncovered.insert(cp);
        return nullptr;
    }
    if (std::find(chain.faces.begin(), chain.faces.end(), found) == chain.faces.end()) {
        // Later characters this face covers are then found by the loop above. The push can
        // reallocate, so iterators into the vector Chain returned may not survive it.
        chain.faces.push_back(found);
    }
    return found;
}

FontLibrary::FallbackChain& FontLibrary::ChainFor(std::string_view family, std::string_view style) {
    const std::string key = ChainKey(family, style);
    if (auto it = chains_.find(key); it != chains_.end()) {
        return it->second;
    }
    // std::map nodes do not move, so references handed out stay valid as more chains are added.
    // The key holds the family as given: an empty one and "Noto Sans" get separate chains.
    return chains_.emplace(key, BuildChain(family, style)).first->second;
}

FontLibrary::FallbackChain FontLibrary::BuildChain(std::string_view family,
                                                   std::string_view style) {
    FallbackChain chain;
    auto add = [&chain](FontFace* face) {
        // A family the text names may also be a preferred fallback; it keeps its first, earlier
        // place and is not added again. Null is a face that could not be opened.
        if (face && std::find(chain.faces.begin(), chain.faces.end(), face) == chain.faces.end()) {
            chain.faces.push_back(face);
        }
    };
    if (family.empty()) {
        family = kDefaultFamily;
    }
    for (const std::string& own : SplitFamilies(family)) {
        if (auto location = Locate(own, style)) {
            add(Open(*location));
        } else if (own != kDefaultFamily) {
            WarnOnce("Font family " + Quoted(own) + " is not installed; using " +
                     std::string(kDefaultFamily));
        }
    }
    for (const std::string& fallback : PreferredFallbacks()) {
        if (auto location = Locate(fallback, style)) {
            add(Open(*location));
        } else if (fallback == kDefaultFamily) {
            ErrorOnce("Font family " + Quoted(fallback) +
                      " is not installed; text cannot be drawn");
        } else {
            WarnOnce("Fallback font family " + Quoted(fallback) + " is not installed");
        }
    }
    return chain;
}

// Asks fontconfig for fonts that cover the character, best match first, and takes the first
// scalable one that really maps it (colour bitmap fonts cannot be drawn at any size).
FontFace* FontLibrary::CoverageFallback(char32_t cp) {
    PatternHandle pattern(FcPatternCreate());
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, cp);
    FcPatternAddCharSet(pattern.p, FC_CHARSET, charset);
    // The pattern holds its own reference to the set by now.
    FcCharSetDestroy(charset);
    FcPatternAddBool(pattern.p, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config_, pattern.p, FcMatchPattern);
    FcDefaultSubstitute(pattern.p);
    FcResult result = FcResultNoMatch;
    // This sorts rather than filters, so fonts without the character can still be in the list.
    // FcTrue drops those that add no coverage beyond earlier ones.
    FcFontSet* set = FcFontSort(config_, pattern.p, FcTrue, nullptr, &result);
    if (!set) {
        return nullptr;
    }
    FontFace* found = nullptr;
    for (int i = 0; i < set->nfont && !found; ++i) {
        FcCharSet* covers = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &covers) != FcResultMatch ||
            !FcCharSetHasChar(covers, cp)) {
            continue;
        }
        auto location = LocationOf(set->fonts[i]);
        FontFace* face = location ? Open(*location) : nullptr;
        // The opened face has the final say, since the scalable request in the pattern is only a
        // preference.
        if (face && face->isScalable() && face->HasGlyph(cp)) {
            found = face;
        }
    }
    // found points to a face owned by faces_, and LocationOf copied the path, so nothing needs the
    // set any more.
    FcFontSetDestroy(set);
    return found;
}

void FontLibrary::WarnOnce(const std::string& message) {
    // insert reports false for a text already there. The family messages name no style, so a
    // family missing in several styles is logged once.
    if (reported_.insert(message).second) {
        Debug::LogWarning(message);
    }
}

void FontLibrary::ErrorOnce(const std::string& message) {
    if (reported_.insert(message).second) {
        Debug::LogError(message);
    }
}
