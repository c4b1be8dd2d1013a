/*
 * Turns a paragraph of code points into positioned glyphs with FriBidi and HarfBuzz. Shape
 * resolves the embedding levels, cuts the text into runs, shapes each run and then adds up the
 * advances per code point for line breaking. Indices, glyph clusters included, count from the
 * paragraph's start, so one position looks up levels, runs and advances alike. The HarfBuzz buffer
 * is reused for each run, so one shaper must not work on two paragraphs at once.
 */
#include "platform/text/ParagraphShaper.h"

#include "platform/log/Debug.h"
#include "platform/text/FontLibrary.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

namespace {

struct IgnorableRange {
    char32_t first;
    char32_t last;
};

// Characters that draw nothing (joiners, direction marks, variation selectors ...). They stay in
// the face of the text around them whether or not that face maps them; HarfBuzz hides them.
constexpr IgnorableRange kDefaultIgnorable[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool IsDefaultIgnorable(char32_t cp) {
    return std::any_of(std::begin(kDefaultIgnorable), std::end(kDefaultIgnorable),
                       [cp](const IgnorableRange& r) { return cp >= r.first && cp <= r.last; });
}

bool IsRealScript(hb_script_t script) {
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED &&
           script != HB_SCRIPT_UNKNOWN && script != HB_SCRIPT_INVALID;
}

// Common and inherited characters take the script before them; leading ones the first real
// script after them.
std::vector<hb_script_t> ResolveScripts(std::u32string_view text) {
    hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(text.size());
    // Characters ahead of the first real script get HB_SCRIPT_INVALID in this pass, which marks
    // them for the replacement below.
    hb_script_t last = HB_SCRIPT_INVALID;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const hb_script_t s = hb_unicode_script(funcs, text[i]);
        if (IsRealScript(s)) {
            last = s;
        }
        scripts[i] = IsRealScript(s) ? s : last;
    }
    const auto first = std::find_if(scripts.begin(), scripts.end(), IsRealScript);
    // Text without a real script, such as "12 + 3", becomes HB_SCRIPT_COMMON throughout.
    const hb_script_t lead = first == scripts.end() ? HB_SCRIPT_COMMON : *first;
    std::replace(scripts.begin(), first, HB_SCRIPT_INVALID, lead);
    return scripts;
}

// Ignorable characters skip the glyph test, while a space or digit keeps the face only when that
// face has it. A letter of a real script goes back to the chain, so one character from a fallback
// face does not pull the following words into it.
bool StaysWithPrevious(char32_t cp, const FontFace* previous) {
    if (!previous) {
        return false;
    }
    if (IsDefaultIgnorable(cp)) {
        return true;
    }
    const hb_script_t s = hb_unicode_script(hb_unicode_funcs_get_default(), cp);
    return !IsRealScript(s) && previous->HasGlyph(cp);
}

FontFace* FirstCovering(const std::vector<FontFace*>& chain, char32_t cp) {
    for (FontFace* face : chain) {
        if (face->HasGlyph(cp)) {
            return face;
        }
    }
    return nullptr;
}

// Positions arrive in 64ths of a pixel: 96 becomes 1.5.
float FromFixed(hb_position_t value) {
    return float(value) / 64.0f;
}

} // namespace

ParagraphShaper::ParagraphShaper(FontLibrary& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

ParagraphShaper::~ParagraphShaper() {
    hb_buffer_destroy(buffer_);
}

ShapedParagraph ParagraphShaper::Shape(std::u32string_view text, const std::string& family,
                                       const std::string& style, int pixelSize,
                                       TextDirection direction) {
    ShapedParagraph p;
    p.text = std::u32string(text);
    // Levels come before Itemize, which starts a new run where they change, and Measure comes last
    // because it reads the glyphs of the shaped runs.
    ResolveLevels(p, direction);
    Itemize(p, family, style);
    const std::vector<std::uint32_t> codepoints(p.text.begin(), p.text.end());
    for (ShapedRun& run : p.runs) {
        ShapeRun(codepoints, run, pixelSize);
    }
    Measure(p);
    return p;
}

void ParagraphShaper::ResolveLevels(ShapedParagraph& p, TextDirection direction) const {
    const std::size_t n = p.text.size();
    // The early return and the failure path keep these zeros and leave bidiTypes empty. TextLayout
    // reads bidiTypes only for lines with a non-zero level, so the two must be filled together.
    p.levels.assign(n, 0);
    if (direction == TextDirection::AsGiven || n == 0) {
        return;
    }
    const std::vector<FriBidiChar> str(p.text.begin(), p.text.end());
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    fribidi_get_bidi_types(str.data(), FriBidiStrIndex(n), types.data());
    fribidi_get_bracket_types(str.data(), FriBidiStrIndex(n), types.data(), brackets.data());
    // FRIBIDI_PAR_ON lets the first strong character decide the direction, left to right if there
    // is none. FriBidi writes the direction it settled on back into base.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), FriBidiStrIndex(n),
                                            &base, levels.data()) == 0) {
        Debug::LogError("TextLayout: bidirectional layout failed; the line is drawn as given");
        return;
    }
    p.bidiTypes.assign(types.begin(), types.end());
    p.levels.assign(levels.begin(), levels.end());
    p.rightToLeft = FRIBIDI_IS_RTL(base);
}

void ParagraphShaper::Itemize(ShapedParagraph& p, const std::string& family,
                              const std::string& style) {
    const std::vector<hb_script_t> scripts = ResolveScripts(p.text);
    const std::vector<FontFace*>& chain = fonts_.Chain(family, style);
    FontFace* primary = chain.empty() ? nullptr : chain.front();
    FontFace* previous = nullptr;
    p.runOf.resize(p.text.size());
    for (std::size_t i = 0; i < p.text.size(); ++i) {
        const char32_t cp = p.text[i];
        FontFace* face = previous;
        if (!StaysWithPrevious(cp, previous)) {
            face = FirstCovering(chain, cp);
            face = face ? face : fonts_.FaceFor(cp, family, style); // coverage lookup
            // In the primary face an unmapped character becomes glyph 0, which TextLayout counts
            // as missing. With an empty chain the face can stay null.
            face = face ? face : primary;
        }
        const bool sameRun = !p.runs.empty() && face == p.runs.back().face &&
                             scripts[i] == hb_script_t(p.runs.back().script) &&
                             p.levels[i] == p.runs.back().level;
        if (sameRun) {
            p.runs.back().end = int(i) + 1;
        } else {
            p.runs.push_back({int(i), int(i) + 1, p.levels[i], scripts[i], face, {}});
        }
        p.runOf[i] = int(p.runs.size()) - 1;
        previous = face;
    }
}

void ParagraphShaper::ShapeRun(const std::vector<std::uint32_t>& codepoints, ShapedRun& run,
                               int pixelSize) {
    // A run left without glyphs gets zero advances and no cluster starts from Measure, so
    // LineBreaker finds no break inside it.
    if (!run.face || !run.face->SetPixelSize(pixelSize)) {
        return;
    }
    // The whole paragraph goes in as context, so joining and shaping see across run edges.
    hb_buffer_clear_contents(buffer_);
    // Offset and length select the run, yet HarfBuzz numbers the clusters from the start of
    // codepoints, as Measure needs.
    hb_buffer_add_utf32(buffer_, codepoints.data(), int(codepoints.size()), unsigned(run.start),
                        run.end - run.start);
    // Display-order text is all level 0, so it is shaped left to right: HarfBuzz shapes such an
    // Arabic run as its mirror image and hands the glyphs back in string order, and presentation
    // forms never join a second time.
    hb_buffer_set_direction(buffer_, run.rightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    const auto script = static_cast<hb_script_t>(run.script);
    // A script that is not real is left unset, and the guess below fills it in; the direction set
    // above is kept.
    if (IsRealScript(script)) {
        hb_buffer_set_script(buffer_, script);
    }
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(run.face->hbFont(), buffer_, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
    run.glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // After hb_shape the codepoint field holds a glyph id, no longer a character.
        run.glyphs.push_back({info[i].codepoint, int(info[i].cluster), FromFixed(pos[i].x_advance),
                              FromFixed(pos[i].x_offset), FromFixed(pos[i].y_offset)});
    }
}

void ParagraphShaper::Measure(ShapedParagraph& p) const {
    p.advances.assign(p.text.size(), 0.0f);
    p.clusterStarts.assign(p.text.size(), false);
    for (const ShapedRun& run : p.runs) {
        for (const ShapedGlyph& g : run.glyphs) {
            // Glyphs can share a cluster, as a base and its mark may, so advances are summed. A 12
            // pixel ligature for two characters at cluster 0 gives advances {12, 0} and
            // clusterStarts {true, false}.
            p.advances[std::size_t(g.cluster)] += g.advance;
            p.clusterStarts[std::size_t(g.cluster)] = true;
        }
    }
}
