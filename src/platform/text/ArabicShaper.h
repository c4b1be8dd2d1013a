#pragma once

#include <string>
#include <string_view>

// Prepares logical Arabic text for a label that draws code points left to right without
// shaping of its own: each Arabic letter becomes its contextual presentation form (Arabic
// Presentation Forms-B; lam + alef become one lam-alef ligature) and the line is put in display
// order, with Latin words and numbers still reading left to right inside it and brackets
// mirrored so they still enclose what they enclosed.
//
// Each line ("\n", "\r" or "\r\n" separated; separators are kept) is one paragraph. A line
// holding a right-to-left letter is laid out right to left even when it starts with a Latin
// word, the way an Arabic interface shows it; a line without one comes back unchanged apart from
// the two options. Malformed UTF-8 comes back as U+FFFD.
class ArabicShaper {
public:
    // showTashkeel keeps the diacritics (harakat, shadda, sukun, tanween ...); by default they
    // are dropped. useHinduNumbers writes the digits 0-9 as Arabic-Indic digits U+0660-U+0669.
    static std::string Fix(std::string_view text, bool showTashkeel = false,
                           bool useHinduNumbers = false);

    // True for the Arabic combining marks Fix drops when showTashkeel is off.
    static bool IsTashkeel(char32_t cp);
};
