#pragma once

#include "platform/math/Rect.h"
#include "platform/render/Texture2D.h"
#include "platform/text/ShelfPacker.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class FontFace;

// Where a rasterised glyph sits in the atlas and how it hangs off the pen position.
struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (a space) or the glyph could not be stored
    PixelRect rect; // its pixels in the page, row 0 at the bottom
    int left = 0;   // the bitmap's left edge, right of the pen position
    int top = 0;    // the bitmap's top edge, above the baseline

    bool drawable() const { return page >= 0; }
};

// Glyph images cached by (face, glyph id, pixel size): FreeType grey anti-aliasing, stored as
// white with the coverage in alpha on RGBA32 pages, shelf packed with one free pixel around
// each glyph. Pages are added as they fill.
//
// Uploads: every page is a Texture2D, so a renderer keeps the version() it uploaded and sends
// only dirtyRect() when it changed, then calls MarkUploaded(). DirtyPages() names the pages
// with changes waiting.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kPadding = 1;

    // Smaller pages are for tests that need to fill one.
    explicit GlyphAtlas(int pageSize = kPageSize);

    // The glyph, rasterised and stored on first use. The reference stays valid as long as the
    // atlas. A glyph larger than a page logs an error and is not drawable.
    const AtlasGlyph& Get(FontFace& face, std::uint32_t glyphId, int pixelSize);

    int pageSize() const { return pageSize_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Texture2D& page(int index) const { return *pages_.at(std::size_t(index)); }
    Texture2D& page(int index) { return *pages_.at(std::size_t(index)); }
    std::vector<int> DirtyPages() const;
    std::size_t glyphCount() const { return glyphs_.size(); }

    // The glyph's texture coordinates in its page (0 ... 1, v up).
    Rect UvRect(const AtlasGlyph& glyph) const;

private:
    struct Key {
        const FontFace* face;
        std::uint32_t glyph;
        int size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    AtlasGlyph Rasterize(FontFace& face, std::uint32_t glyphId, int pixelSize);
    std::optional<std::pair<int, PixelRect>> Allocate(int width, int height);
    int AddPage();

    int pageSize_;
    std::vector<std::unique_ptr<Texture2D>> pages_;
    std::vector<ShelfPacker> packers_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
};
