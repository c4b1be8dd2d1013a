#pragma once

#include "platform/text/TextSettings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FontFace;
class FontLibrary;
struct hb_buffer_t;

// One glyph as HarfBuzz placed it, in pixels. cluster is the index of the first code point of
// the characters it draws, within the paragraph.
struct ShapedGlyph {
    std::uint32_t id = 0;
    int cluster = 0;
    float advance = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
};

// Code points [start, end) sharing a script, a face and a bidirectional level. Glyphs are in
// display order within the run (right to left runs come out of HarfBuzz reversed).
struct ShapedRun {
    int start = 0;
    int end = 0;
    int level = 0;
    std::uint32_t script = 0; // HarfBuzz script tag
    FontFace* face = nullptr;
    std::vector<ShapedGlyph> glyphs;

    bool rightToLeft() const { return (level & 1) != 0; }
};

// A paragraph (no line feeds) shaped at one pixel size.
struct ShapedParagraph {
    std::u32string text;
    std::vector<std::uint32_t> bidiTypes; // FriBidi character types, for line reordering
    std::vector<int> levels;              // all 0 for TextDirection::AsGiven
    bool rightToLeft = false;             // the paragraph's base direction
    std::vector<ShapedRun> runs;
    std::vector<int> runOf;          // per code point: index into runs
    std::vector<float> advances;     // per code point: its cluster's advance on the first one
    std::vector<bool> clusterStarts; // per code point: a glyph cluster starts here
};

// Splits a paragraph into script / font / direction runs and shapes each with HarfBuzz. Scripts
// come from HarfBuzz's Unicode functions; common characters (spaces, digits, punctuation) and
// marks join the run around them, and keep its face when that face has them, so an Arabic
// phrase's spaces do not split it into runs.
class ParagraphShaper {
public:
    explicit ParagraphShaper(FontLibrary& fonts);
    ~ParagraphShaper();
    ParagraphShaper(const ParagraphShaper&) = delete;
    ParagraphShaper& operator=(const ParagraphShaper&) = delete;

    ShapedParagraph Shape(std::u32string_view text, const std::string& family,
                          const std::string& style, int pixelSize, TextDirection direction);

private:
    void ResolveLevels(ShapedParagraph& p, TextDirection direction) const;
    void Itemize(ShapedParagraph& p, const std::string& family, const std::string& style);
    void ShapeRun(const std::vector<std::uint32_t>& codepoints, ShapedRun& run, int pixelSize);
    void Measure(ShapedParagraph& p) const;

    FontLibrary& fonts_;
    hb_buffer_t* buffer_;
};
