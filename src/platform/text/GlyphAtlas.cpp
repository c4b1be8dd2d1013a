#include "platform/text/GlyphAtlas.h"

#include "platform/log/Debug.h"
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// A rendered glyph's coverage, top row first, as FreeType produces it.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> alpha;
};

std::uint8_t CoverageAt(const FT_Bitmap& bitmap, int x, int y) {
    const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_GRAY:
        return row[x];
    case FT_PIXEL_MODE_MONO:
        return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    case FT_PIXEL_MODE_BGRA:
        return row[x * 4 + 3];
    default:
        return 0;
    }
}

// Light hinting snaps only vertically, so the shapes stay true to the unhinted advances the
// layout uses.
std::optional<GlyphBitmap> RenderGlyph(FontFace& face, std::uint32_t glyphId, int pixelSize) {
    if (!face.SetPixelSize(pixelSize)) {
        return std::nullopt;
    }
    FT_Face ft = face.ftFace();
    if (FT_Load_Glyph(ft, glyphId, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_LIGHT) != 0) {
        return std::nullopt;
    }
    const FT_GlyphSlot slot = ft->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphBitmap out;
    out.width = int(bitmap.width);
    out.height = int(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.alpha.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            out.alpha[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] =
                CoverageAt(bitmap, x, y);
        }
    }
    return out;
}

// White with the coverage as alpha. The half step keeps the byte exact through the float
// colour's truncating conversion.
Color CoverageColor(std::uint8_t alpha) {
    return {1.0f, 1.0f, 1.0f, (float(alpha) + 0.5f) / 255.0f};
}

// Writes the bitmap upright: its top row goes to the rectangle's highest texture row. Pixel by
// pixel so the page's dirty region grows only by this rectangle.
void Blit(Texture2D& page, const PixelRect& rect, const GlyphBitmap& bitmap) {
    for (int y = 0; y < bitmap.height; ++y) {
        const int row = rect.y + rect.height - 1 - y;
        for (int x = 0; x < bitmap.width; ++x) {
            const auto a =
                bitmap.alpha[std::size_t(y) * std::size_t(bitmap.width) + std::size_t(x)];
            page.SetPixel(rect.x + x, row, CoverageColor(a));
        }
    }
    page.Apply(false);
}

std::string Describe(const FontFace& face, std::uint32_t glyphId, int pixelSize) {
    return "glyph " + std::to_string(glyphId) + " of '" + face.familyName() + "' at " +
           std::to_string(pixelSize) + " px";
}

} // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.face);
    h ^= std::hash<std::uint64_t>()((std::uint64_t(k.glyph) << 20) ^ std::uint64_t(k.size)) +
         0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(pageSize) {}

const AtlasGlyph& GlyphAtlas::Get(FontFace& face, std::uint32_t glyphId, int pixelSize) {
    const Key key{&face, glyphId, pixelSize};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second;
    }
    return glyphs_.emplace(key, Rasterize(face, glyphId, pixelSize)).first->second;
}

AtlasGlyph GlyphAtlas::Rasterize(FontFace& face, std::uint32_t glyphId, int pixelSize) {
    const std::optional<GlyphBitmap> bitmap = RenderGlyph(face, glyphId, pixelSize);
    if (!bitmap) {
        Debug::LogError("GlyphAtlas: cannot rasterise " + Describe(face, glyphId, pixelSize));
        return {};
    }
    AtlasGlyph glyph;
    glyph.left = bitmap->left;
    glyph.top = bitmap->top;
    if (bitmap->width == 0 || bitmap->height == 0) {
        return glyph;
    }
    auto place = Allocate(bitmap->width, bitmap->height);
    if (!place) {
        Debug::LogError("GlyphAtlas: " + Describe(face, glyphId, pixelSize) + " does not fit a " +
                        std::to_string(pageSize_) + " px page");
        return glyph;
    }
    glyph.page = place->first;
    glyph.rect = place->second;
    Blit(*pages_[std::size_t(glyph.page)], glyph.rect, *bitmap);
    return glyph;
}

// Earlier pages first: they still take small glyphs after a large one moved on.
std::optional<std::pair<int, PixelRect>> GlyphAtlas::Allocate(int width, int height) {
    for (std::size_t i = 0; i < packers_.size(); ++i) {
        if (auto rect = packers_[i].Insert(width, height)) {
            return std::make_pair(int(i), *rect);
        }
    }
    ShelfPacker probe(pageSize_, pageSize_, kPadding);
    if (!probe.Insert(width, height)) {
        return std::nullopt;
    }
    const int index = AddPage();
    return std::make_pair(index, *packers_[std::size_t(index)].Insert(width, height));
}

int GlyphAtlas::AddPage() {
    auto page = std::make_unique<Texture2D>(pageSize_, pageSize_, TextureFormat::RGBA32, false);
    page->name = "GlyphAtlas page " + std::to_string(pages_.size());
    page->wrapMode = TextureWrapMode::Clamp;
    // White everywhere, so filtering at a glyph's edge fades alpha without darkening.
    // A new page is uploaded whole anyway, so filling through data() costs no extra upload.
    Color32* pixels = page->data();
    std::fill(pixels, pixels + std::size_t(pageSize_) * std::size_t(pageSize_),
              Color32(255, 255, 255, 0));
    page->Apply(false);
    pages_.push_back(std::move(page));
    packers_.emplace_back(pageSize_, pageSize_, kPadding);
    return int(pages_.size()) - 1;
}

std::vector<int> GlyphAtlas::DirtyPages() const {
    std::vector<int> dirty;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i]->dirtyRect().empty()) {
            dirty.push_back(int(i));
        }
    }
    return dirty;
}

Rect GlyphAtlas::UvRect(const AtlasGlyph& glyph) const {
    const float size = float(pageSize_);
    return {float(glyph.rect.x) / size, float(glyph.rect.y) / size, float(glyph.rect.width) / size,
            float(glyph.rect.height) / size};
}
