/*
 * Cuts a shaped paragraph into lines, each as long as the width allows. Break walks from one line
 * start to the next: FindBreak picks where the next line begins, then TrimSpaces pulls the drawn
 * end back over the spaces before it. Glyphs are not shaped again, since widths are sums of the
 * per code point advances in ShapedParagraph.
 */
#include "platform/text/LineBreaker.h"

#include "platform/text/ParagraphShaper.h"

#include <algorithm>
#include <string_view>

namespace {

// Widths are sums of fractional advances; this keeps a line that fits exactly from breaking.
constexpr float kWidthTolerance = 0.01f;

struct CjkRange {
    char32_t first;
    char32_t last;
};

constexpr CjkRange kCjk[] = {
    {0x1100, 0x11FF}, {0x2E80, 0x2FFF}, {0x3000, 0x30FF}, {0x3100, 0x31FF},
    {0x3200, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA960, 0xA97F}, {0xAC00, 0xD7FF},
    {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF},
};

constexpr std::u32string_view kNoBreakBefore =
    U"、。，．：；！？）」』】〕〉》〗〙〛｝］ー々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・…";
constexpr std::u32string_view kNoBreakAfter = U"（「『【〔〈《〖〘〚｛［";

bool IsCjk(char32_t cp) {
    return std::any_of(std::begin(kCjk), std::end(kCjk),
                       [cp](const CjkRange& r) { return cp >= r.first && cp <= r.last; });
}

bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == 0x3000; // a no-break space is part of its word
}

bool CanBreakBefore(const ShapedParagraph& p, std::size_t i) {
    if (i == 0 || !p.clusterStarts[i] || IsSpace(p.text[i])) {
        return false;
    }
    const char32_t before = p.text[i - 1];
    const char32_t at = p.text[i];
    // Tested ahead of the punctuation lists, so a space allows a break even in front of closing
    // punctuation.
    if (IsSpace(before)) {
        return true;
    }
    if (!IsCjk(before) && !IsCjk(at)) {
        return false;
    }
    return kNoBreakBefore.find(at) == std::u32string_view::npos &&
           kNoBreakAfter.find(before) == std::u32string_view::npos;
}

int TrimSpaces(const ShapedParagraph& p, int start, int end) {
    while (end > start && IsSpace(p.text[std::size_t(end - 1)])) {
        --end;
    }
    return end;
}

float Width(const ShapedParagraph& p, int start, int end) {
    float width = 0.0f;
    for (int i = start; i < end; ++i) {
        width += p.advances[std::size_t(i)];
    }
    return width;
}

// The end of the line that starts at `start`, and whether it had to split a word.
std::pair<int, bool> FindBreak(const ShapedParagraph& p, int start, float maxWidth) {
    const int n = int(p.text.size());
    float x = 0.0f;
    int lastBreak = -1;
    for (int i = start; i < n; ++i) {
        const auto at = std::size_t(i);
        if (i > start && CanBreakBefore(p, at)) {
            lastBreak = i;
        }
        const bool overflows = x + p.advances[at] > maxWidth + kWidthTolerance;
        // A space never ends a line, and a split waits for a cluster start. With advances of 10
        // and a width of 25, "ab cd" breaks at 3: the space passes at 30, then c overflows with
        // lastBreak just set to 3. The i > start test puts at least one code point on each line,
        // so Break moves forward.
        if (i > start && overflows && !IsSpace(p.text[at]) && p.clusterStarts[at]) {
            return lastBreak > start ? std::make_pair(lastBreak, false) : std::make_pair(i, true);
        }
        x += p.advances[at];
    }
    return {n, false};
}

} // namespace

std::vector<LineSpan> LineBreaker::Break(const ShapedParagraph& p, float maxWidth, bool wrap) {
    const int n = int(p.text.size());
    std::vector<LineSpan> lines;
    int start = 0;
    // The body runs before the test, so n == 0 still yields its one line.
    do {
        const auto [next, brokeWord] = wrap ? FindBreak(p, start, maxWidth) : std::pair(n, false);
        const int end = TrimSpaces(p, start, next);
        lines.push_back({start, end, Width(p, start, end), brokeWord});
        start = next;
    } while (start < n);
    return lines;
}
