#pragma once

#include "platform/math/Rect.h"
#include "platform/text/TextSettings.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class FontFace;
class FontLibrary;
class GlyphAtlas;
class ParagraphShaper;

// One glyph to draw: a textured quad, colour-free (the label tints it). Coordinates are pixels
// in the text rectangle, origin at its bottom-left corner, y up.
struct GlyphQuad {
    int page = 0; // the atlas page
    Rect uv;      // texture coordinates in that page, v up
    Rect screen;  // where it lands
    const FontFace* face = nullptr;
    std::uint32_t glyphId = 0;
    int cluster = 0; // code point index (in the whole text) of the first character it draws
    int line = 0;
};

struct TextLine {
    int firstChar = 0; // code point indices in the whole text; endChar excludes the spaces
    int endChar = 0;   // swallowed by a break
    float x = 0.0f;    // left end of the line
    float baseline = 0.0f;
    float width = 0.0f;
    float ascent = 0.0f;   // baseline + ascent is the line's top
    float descent = 0.0f;  // baseline + descent its bottom (descent < 0)
    int missingGlyphs = 0; // glyphs no font had (.notdef boxes)
};

struct TextLayoutResult {
    std::vector<GlyphQuad> glyphs;
    std::vector<TextLine> lines;  // the lines drawn, top first
    int fontSize = 0;             // the size used (best fit's choice)
    float preferredWidth = 0.0f;  // the widest paragraph without wrapping
    float preferredHeight = 0.0f; // all lines at the rectangle's width, none truncated
};

// Lays out a UTF-8 string in a rectangle: paragraphs at "\n", each itemised by script and
// shaped with the family's fallback chain, wrapped, aligned, and turned into atlas quads. Glyph
// origins and baselines snap to whole pixels so glyphs keep their rasterised sharpness. See
// TextDirection for display-order versus logical strings.
class TextLayout {
public:
    TextLayout(FontLibrary& fonts, GlyphAtlas& atlas);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    TextLayoutResult Build(std::string_view text, const TextSettings& settings);

private:
    struct Measured;

    Measured Measure(const std::u32string& text, const TextSettings& settings, int size);
    bool Fits(const Measured& measured, const TextSettings& settings) const;
    int BestFitSize(const std::u32string& text, const TextSettings& settings);
    TextLayoutResult Place(const Measured& measured, const TextSettings& settings);

    FontLibrary& fonts_;
    GlyphAtlas& atlas_;
    std::unique_ptr<ParagraphShaper> shaper_;
};
