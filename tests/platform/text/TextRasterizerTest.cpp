/*
 * Checks the pixels that TextRasterizer::Draw writes: blending by coverage, the origin offset,
 * clipping, and drawing onto a transparent target. Text is laid out first, which gives glyph quads
 * that point into the atlas, and Draw then combines both on a texture. The expected values come
 * from the atlas coverage itself or from a second drawing, so no reference image is needed.
 */
#include "platform/text/TextRasterizer.h"

#include "TextTestSupport.h"
#include "platform/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr Color32 kWhite{255, 255, 255, 255};

class TextRasterizerTest : public ::testing::Test {
protected:
    TextLayoutResult Layout(std::string_view text) {
        TextSettings s;
        s.fontSize = 24;
        s.width = 100;
        s.height = 40;
        return layout.Build(text, s);
    }

    // The atlas coverage under target pixel (x, y) for a glyph drawn at origin (0, 0).
    int CoverageAt(const GlyphQuad& q, int x, int y) const {
        const int size = atlas.pageSize();
        // Finds the quad's first texel, then steps as far into it as the pixel lies inside the
        // quad. With a page of 1024, uv.x 0.125 and screen.x 10, pixel 13 reads texel 128 + 3 =
        // 131. Rounding matters because the product may fall just below a whole number. The pixel
        // must lie inside the quad, or a neighbouring glyph's texel is read.
        const int tx = int(std::lround(q.uv.x * float(size))) + x - int(q.screen.x);
        const int ty = int(std::lround(q.uv.y * float(size))) + y - int(q.screen.y);
        return atlas.page(q.page).data()[std::size_t(tx) + std::size_t(ty) * std::size_t(size)].a;
    }

    GlyphAtlas atlas;
    TextLayout layout{SharedFonts(), atlas};
};

TEST_F(TextRasterizerTest, BlendsTheColourByCoverageOverTheTarget) {
    const TextLayoutResult r = Layout("O");
    ASSERT_EQ(r.glyphs.size(), 1u);
    const GlyphQuad& q = r.glyphs[0];
    Texture2D target = FilledTexture(100, 40, kWhite);
    TextRasterizer::Draw(r, atlas, target, Color(1, 0, 0, 1));

    int full = 0;
    int partial = 0;
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const Color32 p = target.GetPixel(x, y);
            const bool inside =
                x >= q.screen.x && x < q.screen.xMax() && y >= q.screen.y && y < q.screen.yMax();
            // Outside the quad the coverage counts as 0, so the same check demands untouched white
            // there. Inside, a coverage of 128 must leave green at 127, give or take 1.
            const int a = inside ? CoverageAt(q, x, y) : 0;
            // White to red: red stays 255, green and blue fall with the coverage.
            ASSERT_EQ(p.r, 255);
            ASSERT_EQ(p.a, 255);
            ASSERT_LE(std::abs(int(p.g) - (255 - a)), 1) << x << "," << y << " coverage " << a;
            ASSERT_EQ(p.g, p.b);
            full += a == 255 ? 1 : 0;
            partial += a > 0 && a < 255 ? 1 : 0;
        }
    }
    // Proves that the glyph had both solid and soft-edged pixels; a blank one would pass the loop
    // unnoticed.
    EXPECT_GT(full, 10);
    EXPECT_GT(partial, 10);
}

TEST_F(TextRasterizerTest, OriginMovesTheInkAndTheTargetClipsIt) {
    const TextLayoutResult r = Layout("Hi");
    Texture2D base = FilledTexture(100, 40, kWhite);
    Texture2D moved = FilledTexture(100, 40, kWhite);
    TextRasterizer::Draw(r, atlas, base, Color::black());
    TextRasterizer::Draw(r, atlas, moved, Color::black(), 7, -3);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The origin (7, -3) means that pixel (10, 5) shows what base has at (3, 8). Where
            // that source lies outside base, white is expected, which holds as long as the text's
            // ink fits in base.
            const Color32 expected =
                x - 7 >= 0 && y + 3 < 40 ? Color32(base.GetPixel(x - 7, y + 3)) : kWhite;
            ASSERT_EQ(Color32(moved.GetPixel(x, y)), expected) << x << "," << y;
        }
    }
    // Entirely outside: nothing is drawn and nothing breaks.
    Texture2D away = FilledTexture(100, 40, kWhite);
    TextRasterizer::Draw(r, atlas, away, Color::black(), 500, 500);
    EXPECT_EQ(InkPixels(away, 0, 0, 100, 40, kWhite), 0);
}

TEST_F(TextRasterizerTest, TransparentTargetTakesTheColourWithCoverageAsAlpha) {
    const TextLayoutResult r = Layout("O");
    Texture2D target(100, 40); // transparent black
    TextRasterizer::Draw(r, atlas, target, Color(0, 0, 1, 1));
    const GlyphQuad& q = r.glyphs.at(0);
    for (int y = int(q.screen.y); y < int(q.screen.yMax()); ++y) {
        for (int x = int(q.screen.x); x < int(q.screen.xMax()); ++x) {
            const Color32 p = target.GetPixel(x, y);
            const int a = CoverageAt(q, x, y);
            ASSERT_LE(std::abs(int(p.a) - a), 1);
            if (a > 0) {
                // With a coverage of 128, alpha is about 128 but blue stays 255; a plain mix with
                // the black would halve it.
                ASSERT_EQ(p.b, 255); // not darkened by the transparent black underneath
            }
        }
    }
}

} // namespace
