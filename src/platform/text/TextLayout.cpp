/*
 * Lays out a UTF-8 string in a box and returns its lines and glyph quads, with y growing upward
 * from the box's bottom edge. Build cleans the text and settles the font size, Measure shapes and
 * breaks each paragraph at that size, and Place aligns the lines and positions their glyphs. Best
 * fit runs Measure once per size it tries; only Place asks the atlas for glyphs, so rejected sizes
 * leave no images there. Character indices in the result refer to the decoded text, which is why
 * cleaning replaces code points and never removes them.
 */
#include "platform/text/TextLayout.h"

#include "platform/log/Debug.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/ParagraphShaper.h"
#include "platform/text/Utf8.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Sums of fractional advances and heights: a block that fits exactly must still fit.
constexpr float kTolerance = 0.01f;
constexpr char32_t kZeroWidthSpace = 0x200B;

// Tabs become spaces; other control characters become zero-width spaces, so they draw nothing
// and every code point keeps its index.
std::u32string CleanText(std::string_view text) {
    std::u32string cps = Utf8::Decode(text);
    for (char32_t& cp : cps) {
        if (cp == U'\t') {
            cp = U' ';
        } else if ((cp < 0x20 && cp != U'\n') || cp == 0x7F) {
            // The carriage return of a CR LF pair ends up here too, so the pair still breaks the
            // line once.
            cp = kZeroWidthSpace;
        }
    }
    return cps;
}

struct ParagraphRange {
    int offset = 0;
    int length = 0;
};

std::vector<ParagraphRange> SplitParagraphs(const std::u32string& text) {
    std::vector<ParagraphRange> ranges;
    int start = 0;
    for (int i = 0; i <= int(text.size()); ++i) {
        // The extra step at text.size() closes the last paragraph: "a\n" gives {0, 1} and {2, 0},
        // the second one empty.
        if (i == int(text.size()) || text[std::size_t(i)] == U'\n') {
            ranges.push_back({start, i - start});
            start = i + 1;
        }
    }
    return ranges;
}

// A piece of one run that is contiguous on screen: logical code points [first, last].
struct Segment {
    int run = 0;
    int first = 0;
    int last = 0;
};

// The line must not be empty, since its first level is read at once. A single even level means
// logical order is already display order; a true result implies a non-zero level, and so a filled
// bidiTypes.
bool NeedsReordering(const ShapedParagraph& p, const LineSpan& line) {
    const auto begin = p.levels.begin() + line.start;
    const auto end = p.levels.begin() + line.end;
    const int level = *begin;
    return (level & 1) != 0 || std::any_of(begin, end, [level](int l) { return l != level; });
}

std::vector<int> LogicalOrder(const LineSpan& line) {
    std::vector<int> order(std::size_t(line.end - line.start));
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = line.start + int(i);
    }
    return order;
}

// The line's code points in display order, by FriBidi (rules L1-L2 on the line alone).
std::vector<int> VisualOrder(const ShapedParagraph& p, const LineSpan& line) {
    std::vector<int> order = LogicalOrder(line);
    if (!NeedsReordering(p, line)) {
        return order;
    }
    const auto len = FriBidiStrIndex(order.size());
    std::vector<FriBidiCharType> types(p.bidiTypes.begin() + line.start,
                                       p.bidiTypes.begin() + line.end);
    std::vector<FriBidiLevel> levels(p.levels.begin() + line.start, p.levels.begin() + line.end);
    // The map starts out with paragraph indices, so FriBidi's reordering yields them directly: 5,
    // 6, 7 at level 1 come back as 7, 6, 5. Levels are passed as a copy because FriBidi may reset
    // those of trailing whitespace.
    std::vector<FriBidiStrIndex> map(order.begin(), order.end());
    const FriBidiParType base = p.rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_reorder_line(0, types.data(), len, 0, base, levels.data(), nullptr, map.data()) ==
        0) {
        Debug::LogError("TextLayout: line reordering failed; the line is drawn in logical order");
        return order;
    }
    return std::vector<int>(map.begin(), map.end());
}

std::vector<Segment> VisualSegments(const ShapedParagraph& p, const LineSpan& line) {
    std::vector<Segment> segments;
    if (line.end <= line.start) {
        return segments;
    }
    int previous = -2;
    for (int logical : VisualOrder(p, line)) {
        const int run = p.runOf[std::size_t(logical)];
        // Neighbours may step up or down by one, as right to left text is visited backwards. The
        // order 0, 1, 2, 5, 4, 3 over two runs gives segments [0, 2] and [3, 5], with min and max
        // keeping first <= last.
        if (!segments.empty() && segments.back().run == run && std::abs(logical - previous) == 1) {
            segments.back().first = std::min(segments.back().first, logical);
            segments.back().last = std::max(segments.back().last, logical);
        } else {
            segments.push_back({run, logical, logical});
        }
        previous = logical;
    }
    return segments;
}

// A glyph on the line, x relative to the line's left end, y to the baseline.
struct PlacedGlyph {
    FontFace* face = nullptr;
    std::uint32_t id = 0;
    int cluster = 0;
    float x = 0.0f;
    float y = 0.0f;
};

struct PlacedLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;
    int missing = 0;
};

PlacedLine PlaceLine(const ShapedParagraph& p, const LineSpan& line) {
    PlacedLine placed;
    float pen = 0.0f;
    for (const Segment& segment : VisualSegments(p, line)) {
        const ShapedRun& run = p.runs[std::size_t(segment.run)];
        for (const ShapedGlyph& g : run.glyphs) {
            // A run may continue on other lines, so only clusters within this segment are taken.
            // The glyphs are already in display order within the run and need no sorting.
            if (g.cluster < segment.first || g.cluster > segment.last) {
                continue;
            }
            placed.glyphs.push_back({run.face, g.id, g.cluster, pen + g.xOffset, g.yOffset});
            placed.missing += g.id == 0 ? 1 : 0;
            pen += g.advance;
        }
    }
    placed.width = pen;
    return placed;
}

// Column and Row need the enum to count row by row. Place multiplies half the slack by the column,
// so a slack of 40 moves the line by 0, 20 or 40.
int Column(TextAnchor a) {
    return int(a) % 3; // left, center, right
}

int Row(TextAnchor a) {
    return int(a) / 3; // upper, middle, lower
}

float Round(float v) {
    return std::nearbyint(v); // halves to even, like every rounding in the game
}

} // namespace

// What a text needs at one font size. Without lines its height is 0, it fits any box of
// non-negative size and Place returns no glyphs.
struct TextLayout::Measured {
    struct Paragraph {
        int offset = 0;
        ShapedParagraph shaped;
        std::vector<LineSpan> lines;
    };

    int size = 0;
    FontMetrics metrics;
    float lineAdvance = 0.0f;
    std::vector<Paragraph> paragraphs;
    int lineCount = 0;
    float widestLine = 0.0f;
    float preferredWidth = 0.0f;
    bool brokeWord = false;

    float BlockHeight(int lines) const {
        if (lines <= 0) {
            return 0.0f;
        }
        // Line spacing counts only between baselines: three lines with an advance of 24, ascender
        // 16 and descender -4 take 2 * 24 + 20 = 68.
        return float(lines - 1) * lineAdvance + (metrics.ascender - metrics.descender);
    }
};

TextLayout::TextLayout(FontLibrary& fonts, GlyphAtlas& atlas)
    : fonts_(fonts), atlas_(atlas), shaper_(std::make_unique<ParagraphShaper>(fonts)) {}

// Defined here, where ParagraphShaper is complete, because the unique_ptr has to delete it.
TextLayout::~TextLayout() = default;

TextLayoutResult TextLayout::Build(std::string_view text, const TextSettings& settings) {
    const std::u32string cps = CleanText(text);
    const int size = settings.bestFit ? BestFitSize(cps, settings) : std::max(1, settings.fontSize);
    return Place(Measure(cps, settings, size), settings);
}

TextLayout::Measured TextLayout::Measure(const std::u32string& text, const TextSettings& settings,
                                         int size) {
    Measured m;
    m.size = size;
    FontFace* primary = fonts_.PrimaryFace(settings.fontFamily, settings.fontStyle);
    // The size is set before the metrics are read, so they belong to it. On failure the result has
    // its size but no lines.
    if (!primary || !primary->SetPixelSize(size)) {
        return m;
    }
    m.metrics = primary->Metrics();
    m.lineAdvance = m.metrics.lineHeight * settings.lineSpacing;
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    if (text.empty()) {
        return m; // no lines at all, so an empty label has no height
    }
    for (const ParagraphRange& range : SplitParagraphs(text)) {
        Measured::Paragraph paragraph;
        paragraph.offset = range.offset;
        paragraph.shaped = shaper_->Shape(
            std::u32string_view(text).substr(std::size_t(range.offset), std::size_t(range.length)),
            settings.fontFamily, settings.fontStyle, size, settings.direction);
        paragraph.lines = LineBreaker::Break(paragraph.shaped, settings.width, wrap);
        // Without wrapping there is exactly one line, so front() exists and the width of 0 is not
        // looked at.
        const float unwrapped = LineBreaker::Break(paragraph.shaped, 0.0f, false).front().width;
        m.preferredWidth = std::max(m.preferredWidth, unwrapped);
        for (const LineSpan& line : paragraph.lines) {
            m.widestLine = std::max(m.widestLine, line.width);
            m.brokeWord = m.brokeWord || line.brokeWord;
        }
        m.lineCount += int(paragraph.lines.size());
        m.paragraphs.push_back(std::move(paragraph));
    }
    return m;
}

// Width alone is not enough when wrapping: splitting a long word makes its pieces fit at too large
// a size, so a broken word rejects the size. The tolerance equals LineBreaker's, which lets a line
// run over by that much.
bool TextLayout::Fits(const Measured& m, const TextSettings& settings) const {
    return !m.brokeWord && m.widestLine <= settings.width + kTolerance &&
           m.BlockHeight(m.lineCount) <= settings.height + kTolerance;
}

// Binary search: the text's extent grows with its size.
int TextLayout::BestFitSize(const std::u32string& text, const TextSettings& settings) {
    const int low = std::max(1, std::min(settings.minSize, settings.maxSize));
    const int high = std::max(1, std::max(settings.minSize, settings.maxSize));
    // The smallest size is the answer even if nothing fits. From 10 to 20 with 14 the largest that
    // fits, the search tries 15, 12, 13 and 14, then stops with best = 14.
    int best = low;
    int a = low;
    int b = high;
    while (a <= b) {
        const int mid = a + (b - a) / 2;
        if (Fits(Measure(text, settings, mid), settings)) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    return best;
}

TextLayoutResult TextLayout::Place(const Measured& m, const TextSettings& settings) {
    TextLayoutResult result;
    result.fontSize = m.size;
    result.preferredWidth = m.preferredWidth;
    // Taken from all lines, before truncation drops some.
    result.preferredHeight = m.BlockHeight(m.lineCount);
    int kept = m.lineCount;
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        while (kept > 0 && m.BlockHeight(kept) > settings.height + kTolerance) {
            --kept;
        }
    }
    const float block = m.BlockHeight(kept);
    // The top edge of the kept block. With the 68 high block above in a box of height 50,
    // truncation keeps two lines of 44 in total, and top is 50, 47 or 44 for upper, middle and
    // lower.
    const float top = Row(settings.alignment) == 0   ? settings.height
                      : Row(settings.alignment) == 1 ? (settings.height + block) * 0.5f
                                                     : block;
    for (const Measured::Paragraph& paragraph : m.paragraphs) {
        for (const LineSpan& span : paragraph.lines) {
            // The index runs on across paragraphs, so the line advance is the same between them as
            // within them.
            const int index = int(result.lines.size());
            if (index >= kept) {
                return result;
            }
            const PlacedLine placed = PlaceLine(paragraph.shaped, span);
            // Negative when the line is wider than the box: a centred line then spills over both
            // sides and a right-aligned one over the left.
            const float slack = settings.width - placed.width;
            TextLine line;
            line.firstChar = paragraph.offset + span.start;
            line.endChar = paragraph.offset + span.end;
            line.x = Round(slack * 0.5f * float(Column(settings.alignment)));
            line.baseline = Round(top - m.metrics.ascender - float(index) * m.lineAdvance);
            line.width = placed.width;
            line.ascent = m.metrics.ascender;
            line.descent = m.metrics.descender;
            line.missingGlyphs = placed.missing;
            for (const PlacedGlyph& g : placed.glyphs) {
                // The face is not null here, because ShapeRun makes glyphs only for runs that have
                // one.
                const AtlasGlyph& atlas = atlas_.Get(*g.face, g.id, m.size);
                if (!atlas.drawable()) {
                    continue;
                }
                // Whole pixel positions keep the atlas pixels aligned with the box's pixel grid,
                // and rounding each pen position afresh keeps errors from adding up along the
                // line.
                const float x = Round(line.x + g.x) + float(atlas.left);
                // The bottom edge of the quad: baseline 34, top 12 and height 15 give 31, three
                // pixels below the baseline.
                const float y =
                    line.baseline + Round(g.y) + float(atlas.top) - float(atlas.rect.height);
                result.glyphs.push_back(
                    {atlas.page, atlas_.UvRect(atlas),
                     Rect(x, y, float(atlas.rect.width), float(atlas.rect.height)), g.face, g.id,
                     paragraph.offset + g.cluster, index});
            }
            // A line without drawable glyphs is added as well, since the next index is the size of
            // this list.
            result.lines.push_back(line);
        }
    }
    return result;
}
