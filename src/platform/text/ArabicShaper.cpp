/*
 * Turns logical text into display-order text, one line at a time. Fix decodes the UTF-8, cuts it
 * at line separators and sends each piece through FixLine, which applies the two options and hands
 * a copy to ShapeParagraph for the FriBidi work. The options come first because the type, level
 * and joining arrays are indexed by character and must describe the text that is actually shaped.
 * No state is kept between calls.
 */
#include "platform/text/ArabicShaper.h"

#include "platform/log/Debug.h"
#include "platform/text/Utf8.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// The Arabic-block combining marks (general category Mn).
constexpr Range kTashkeel[] = {
    {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
    {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x08D3, 0x08E1}, {0x08E3, 0x08FF},
};

// A "\r\n" pair counts as two separators with an empty line between them, so both characters
// survive in order.
bool IsLineSeparator(char32_t cp) {
    return cp == U'\n' || cp == U'\r';
}

void ApplyOptions(std::u32string& line, bool showTashkeel, bool useHinduNumbers) {
    if (!showTashkeel) {
        std::erase_if(line, [](char32_t cp) { return ArabicShaper::IsTashkeel(cp); });
    }
    if (useHinduNumbers) {
        for (char32_t& cp : line) {
            if (cp >= U'0' && cp <= U'9') {
                // '7' is U+0037, so it becomes 0x0660 + 7 = U+0667. The new digits have a
                // different bidi type from 0-9, so this has to precede the type lookup.
                cp = 0x0660 + (cp - U'0');
            }
        }
    }
}

bool HasRightToLeftLetter(const std::vector<FriBidiCharType>& types) {
    return std::any_of(types.begin(), types.end(), [](FriBidiCharType t) {
        return t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL;
    });
}

// Joins, shapes, mirrors and reorders one paragraph. Returns false when FriBidi fails (it only
// does when out of memory); the line is then left in logical order.
bool ShapeParagraph(std::vector<FriBidiChar>& str) {
    const auto len = static_cast<FriBidiStrIndex>(str.size());
    std::vector<FriBidiCharType> types(str.size());
    std::vector<FriBidiBracketType> brackets(str.size());
    std::vector<FriBidiLevel> levels(str.size());
    std::vector<FriBidiArabicProp> joining(str.size());

    fribidi_get_bidi_types(str.data(), len, types.data());
    if (!HasRightToLeftLetter(types)) {
        // Success with the string untouched. An empty line also leaves here, as does one whose
        // only Arabic characters are digits.
        return true;
    }
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_RTL;
    // The result is the highest level plus one, so 0 can only mean failure.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base,
                                            levels.data()) == 0) {
        return false;
    }
    fribidi_get_joining_types(str.data(), len, joining.data());
    // Joining reads each letter's neighbours, so it and the shaping need logical order and must
    // come before the reorder.
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    fribidi_shape_arabic(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(),
                         len, joining.data(), str.data());
    fribidi_shape_mirroring(levels.data(), len, str.data());
    // REORDER_NSM keeps each mark after its letter, where a left-to-right label expects it.
    if (fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), len, 0, base, levels.data(),
                             str.data(), nullptr) == 0) {
        return false;
    }
    // A lam-alef ligature takes the alef's place and leaves a filler where the lam was.
    std::erase(str, FriBidiChar(FRIBIDI_CHAR_FILL));
    return true;
}

std::u32string FixLine(std::u32string line, bool showTashkeel, bool useHinduNumbers) {
    ApplyOptions(line, showTashkeel, useHinduNumbers);
    std::vector<FriBidiChar> str(line.begin(), line.end());
    if (!ShapeParagraph(str)) {
        Debug::LogError("ArabicShaper: bidirectional layout failed; the line is left as given");
        // str may be half changed here, so line goes back instead, with the options already
        // applied.
        return line;
    }
    return std::u32string(str.begin(), str.end());
}

} // namespace

bool ArabicShaper::IsTashkeel(char32_t cp) {
    return std::any_of(std::begin(kTashkeel), std::end(kTashkeel),
                       [cp](const Range& r) { return cp >= r.first && cp <= r.last; });
}

std::string ArabicShaper::Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers) {
    const std::u32string in = Utf8::Decode(text);
    std::u32string out;
    out.reserve(in.size());
    std::size_t start = 0;
    // The <= gives text that ends in a separator, or is empty, one last pass over an empty line;
    // the break ends the loop. For "a\n" the second pass has start = end = 2.
    while (start <= in.size()) {
        std::size_t end = start;
        while (end < in.size() && !IsLineSeparator(in[end])) {
            ++end;
        }
        out += FixLine(in.substr(start, end - start), showTashkeel, useHinduNumbers);
        if (end == in.size()) {
            break;
        }
        out.push_back(in[end]);
        start = end + 1;
    }
    return Utf8::Encode(out);
}
