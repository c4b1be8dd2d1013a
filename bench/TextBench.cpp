// Text layout of a wrapped paragraph and the glyph atlas warm-up a label's first frame pays.

#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// 500 characters of running prose, the size of the longest texts the game's panels show.
std::string Paragraph() {
    const std::u32string sentence =
        U"Pick a polish, add glitter and an ombre fade, then place stickers and rhinestones on "
        U"each nail before you save the design to the gallery. ";
    std::u32string text;
    while (text.size() < 500) {
        text += sentence;
    }
    text.resize(500);
    return Utf8::Encode(text);
}

void ReportNanoseconds(benchmark::State& state, const char* name, Clock::duration elapsed,
                       double itemsPerIteration) {
    const double ns = std::chrono::duration<double, std::nano>(elapsed).count();
    state.counters[name] = ns / (double(state.iterations()) * itemsPerIteration);
}

// Shaping, line breaking and placement with every glyph already in the atlas.
void BM_LayoutParagraph500(benchmark::State& state) {
    FontLibrary fonts;
    GlyphAtlas atlas;
    TextLayout layout(fonts, atlas);
    TextSettings settings;
    settings.fontSize = 20;
    settings.width = 480;
    settings.height = 2000;
    const std::string text = Paragraph();
    layout.Build(text, settings);

    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        TextLayoutResult result = layout.Build(text, settings);
        benchmark::DoNotOptimize(result.glyphs.data());
    }
    ReportNanoseconds(state, "ns_per_char", Clock::now() - start, 500.0);
}
BENCHMARK(BM_LayoutParagraph500)->Unit(benchmark::kMicrosecond);

// Rasterising and packing printable ASCII and Latin-1 at 24 px into a fresh atlas.
void BM_AtlasWarmupLatin24(benchmark::State& state) {
    FontLibrary fonts;
    FontFace* face = fonts.PrimaryFace("Noto Sans");
    std::vector<std::uint32_t> glyphs;
    for (char32_t cp = 0x20; cp <= 0xFF; ++cp) {
        if ((cp < 0x7F || cp >= 0xA0) && face->HasGlyph(cp)) {
            glyphs.push_back(face->GlyphIndex(cp));
        }
    }

    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        GlyphAtlas atlas;
        for (std::uint32_t glyph : glyphs) {
            benchmark::DoNotOptimize(&atlas.Get(*face, glyph, 24));
        }
    }
    ReportNanoseconds(state, "ns_per_glyph", Clock::now() - start, double(glyphs.size()));
}
BENCHMARK(BM_AtlasWarmupLatin24)->Unit(benchmark::kMillisecond);

} // namespace
