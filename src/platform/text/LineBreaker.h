#pragma once

#include <vector>

struct ShapedParagraph;

// One line of a paragraph: code points [start, end) are drawn; the spaces after end that the
// break swallowed are not. width is the drawn part's advance.
struct LineSpan {
    int start = 0;
    int end = 0;
    float width = 0.0f;
    bool brokeWord = false; // the line ends inside a word that was wider than the line
};

// Greedy line breaking on shaped advances. Lines break after spaces and before or after CJK
// characters (not before closing punctuation such as "。" or after opening brackets); spaces at
// a break hang past the edge and do not count. A word wider than the line is split at a glyph
// cluster boundary. An empty paragraph is one empty line.
class LineBreaker {
public:
    static std::vector<LineSpan> Break(const ShapedParagraph& paragraph, float maxWidth, bool wrap);
};
