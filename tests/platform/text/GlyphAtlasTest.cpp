/*
 * Covers the cache that rasterises glyphs into texture pages on demand. Get looks a glyph up by
 * face, index and pixel size, draws it on a page only the first time, and returns a reference to
 * the stored entry; pages then report what has to be uploaded again. Tests take faces from
 * SharedFonts() but make an atlas each, often with small pages, so page counts, glyph counts and
 * dirty state start from nothing.
 */
#include "platform/text/GlyphAtlas.h"

#include "TextTestSupport.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

namespace {

FontFace& Face(std::string_view family) {
    FontFace* face = SharedFonts().PrimaryFace(family);
    EXPECT_NE(face, nullptr);
    return *face;
}

// A glyph index means something only within its own face, so pass the same family here and to
// Face().
std::uint32_t Glyph(std::string_view family, char32_t cp) {
    return Face(family).GlyphIndex(cp);
}

// Apart on one axis is enough. With a gap of 1, a rectangle at x 1 and 10 wide covers 1 to 10, and
// a neighbour to its right may start at 12.
bool Separated(const PixelRect& a, const PixelRect& b, int gap) {
    return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x ||
           a.y + a.height + gap <= b.y || b.y + b.height + gap <= a.y;
}

TEST(GlyphAtlasTest, GlyphsAreRasterisedOncePerFaceGlyphAndSize) {
    GlyphAtlas atlas;
    const std::uint32_t a = Glyph("Noto Sans", U'A');
    const AtlasGlyph& first = atlas.Get(Face("Noto Sans"), a, 24);
    ASSERT_TRUE(first.drawable());
    // Unchanged after the second Get, the version shows that nothing was drawn on the page again.
    const std::uint64_t version = atlas.page(first.page).version();

    EXPECT_EQ(&atlas.Get(Face("Noto Sans"), a, 24), &first);
    EXPECT_EQ(atlas.page(first.page).version(), version);
    EXPECT_EQ(atlas.glyphCount(), 1u);

    const AtlasGlyph& larger = atlas.Get(Face("Noto Sans"), a, 48);
    EXPECT_NE(&larger, &first);
    // The first entry is still read after more glyphs were added, so entries must stay where they
    // are when the cache grows.
    EXPECT_GT(larger.rect.height, first.rect.height);
    const AtlasGlyph& bold =
        atlas.Get(*SharedFonts().PrimaryFace("Noto Sans", "Bold"),
                  SharedFonts().PrimaryFace("Noto Sans", "Bold")->GlyphIndex(U'A'), 24);
    EXPECT_NE(&bold, &first);
    EXPECT_EQ(atlas.glyphCount(), 3u);
}

TEST(GlyphAtlasTest, PagesHoldWhiteCoverageWithClearPadding) {
    GlyphAtlas atlas;
    const AtlasGlyph& g = atlas.Get(Face("Noto Sans"), Glyph("Noto Sans", U'W'), 32);
    ASSERT_TRUE(g.drawable());
    const Texture2D& page = atlas.page(g.page);
    EXPECT_EQ(page.width(), GlyphAtlas::kPageSize);
    EXPECT_EQ(page.format(), TextureFormat::RGBA32);
    int opaque = 0;
    for (int y = g.rect.y - 1; y <= g.rect.y + g.rect.height; ++y) {
        for (int x = g.rect.x - 1; x <= g.rect.x + g.rect.width; ++x) {
            const Color32 p = page.GetPixel(x, y);
            // Alpha is set to 255 for the comparison, so this checks colour alone: white even
            // where coverage is 0.
            EXPECT_EQ((Color32{p.r, p.g, p.b, 255}), Color32(255, 255, 255, 255));
            const bool inside = x >= g.rect.x && x < g.rect.x + g.rect.width && y >= g.rect.y &&
                                y < g.rect.y + g.rect.height;
            if (!inside) {
                EXPECT_EQ(p.a, 0) << x << "," << y;
            }
            opaque += p.a == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, 20); // the W's strokes are solid
    // The bitmap's top row is the glyph's top: the W is wide at the top, pointed at the bottom.
    auto rowInk = [&](int y) {
        int ink = 0;
        for (int x = g.rect.x; x < g.rect.x + g.rect.width; ++x) {
            ink += page.GetPixel(x, y).a > 0.5f ? 1 : 0;
        }
        return ink;
    };
    EXPECT_GT(rowInk(g.rect.y + g.rect.height - 1), rowInk(g.rect.y));
}

TEST(GlyphAtlasTest, ManyGlyphsSpillIntoMorePagesWithoutOverlap) {
    GlyphAtlas atlas(128);
    std::vector<const AtlasGlyph*> glyphs;
    for (int size : {12, 24, 40}) {
        for (char32_t cp = U'!'; cp <= U'~'; ++cp) {
            glyphs.push_back(&atlas.Get(Face("Noto Sans"), Glyph("Noto Sans", cp), size));
        }
        // These characters are not in Noto Sans itself, so each needs the face that FaceFor picks,
        // and its index from that same face.
        for (char32_t cp : std::u32string_view(U"你好世界こんにちは안녕하세요")) {
            FontFace* face = SharedFonts().FaceFor(cp, "Noto Sans");
            glyphs.push_back(&atlas.Get(*face, face->GlyphIndex(cp), size));
        }
    }
    EXPECT_GT(atlas.pageCount(), 2);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const AtlasGlyph& a = *glyphs[i];
        ASSERT_TRUE(a.drawable());
        EXPECT_GE(a.rect.x, GlyphAtlas::kPadding);
        EXPECT_GE(a.rect.y, GlyphAtlas::kPadding);
        EXPECT_LE(a.rect.x + a.rect.width + GlyphAtlas::kPadding, 128);
        EXPECT_LE(a.rect.y + a.rect.height + GlyphAtlas::kPadding, 128);
        for (std::size_t j = 0; j < i; ++j) {
            const AtlasGlyph& b = *glyphs[j];
            // Rectangles are relative to their page, so equal coordinates on different pages are
            // no overlap.
            if (a.page == b.page) {
                ASSERT_TRUE(Separated(a.rect, b.rect, GlyphAtlas::kPadding)) << i << " vs " << j;
            }
        }
    }
}

TEST(GlyphAtlasTest, OnlyPagesWithNewGlyphsAreDirty) {
    GlyphAtlas atlas(128);
    for (char32_t cp = U'A'; cp <= U'Z'; ++cp) {
        atlas.Get(Face("Noto Sans"), Glyph("Noto Sans", cp), 40);
    }
    ASSERT_GE(atlas.pageCount(), 2);
    for (int i = 0; i < atlas.pageCount(); ++i) {
        // Clears the dirty state left by the letters; what is dirty afterwards comes from the
        // calls below.
        atlas.page(i).MarkUploaded();
    }
    EXPECT_TRUE(atlas.DirtyPages().empty());

    // A known glyph changes nothing; a new one dirties its own rectangle on one page.
    atlas.Get(Face("Noto Sans"), Glyph("Noto Sans", U'A'), 40);
    EXPECT_TRUE(atlas.DirtyPages().empty());
    const AtlasGlyph& dot = atlas.Get(Face("Noto Sans"), Glyph("Noto Sans", U'.'), 12);
    ASSERT_TRUE(dot.drawable());
    EXPECT_EQ(atlas.DirtyPages(), std::vector<int>{dot.page});
    EXPECT_EQ(atlas.page(dot.page).dirtyRect(), dot.rect);
}

TEST(GlyphAtlasTest, BlankAndOversizedGlyphsAreNotDrawable) {
    GlyphAtlas atlas(64);
    const AtlasGlyph& space = atlas.Get(Face("Noto Sans"), Glyph("Noto Sans", U' '), 24);
    EXPECT_FALSE(space.drawable());
    // A glyph without ink gets an entry but takes no room, so no page is created for it.
    EXPECT_EQ(atlas.pageCount(), 0);

    LogCapture cap;
    const AtlasGlyph& huge = atlas.Get(Face("Noto Sans"), Glyph("Noto Sans", U'M'), 200);
    EXPECT_FALSE(huge.drawable());
    // Refusing a glyph that is too large must not leave an empty page behind.
    EXPECT_EQ(atlas.pageCount(), 0);
    EXPECT_TRUE(cap.Contains(LogType::Error,
                             "GlyphAtlas: glyph " + std::to_string(Glyph("Noto Sans", U'M')) +
                                 " of 'Noto Sans' at 200 px does not fit a 64 px page"));
}

TEST(GlyphAtlasTest, UvRectIsThePixelRectInPageUnits) {
    GlyphAtlas atlas(256);
    // Filled in by hand, as the atlas holds no glyph: 64 / 256 = 0.25, 32 / 256 = 0.125. Dividing
    // by a power of two is exact here, so the comparison needs no tolerance.
    AtlasGlyph g;
    g.page = 0;
    g.rect = {64, 32, 16, 8};
    EXPECT_EQ(atlas.UvRect(g), Rect(0.25f, 0.125f, 0.0625f, 0.03125f));
}

} // namespace
