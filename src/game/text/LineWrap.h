#pragma once

#include <string>

// Wrapping of a bubble's line to a width counted in characters (code points), with "\n" between
// the lines.
class LineWrap {
public:
    // Text of at most width characters is kept as it is. Longer text is rebuilt word by word
    // (words split on single spaces): a word that would reach the width starts a new line, and
    // the line before keeps its trailing space. A first word of width characters or more thus
    // starts the text with a line break.
    static std::u32string AtSpaces(const std::u32string& text, int width);
    // For scripts written without spaces (Chinese, Japanese): a line may break between any two
    // characters. Full-width characters count two columns, since they are as wide as two Latin
    // letters. A space never starts a line, and closing punctuation stays with the character
    // before it.
    static std::u32string BetweenCharacters(const std::u32string& text, int width);
};
