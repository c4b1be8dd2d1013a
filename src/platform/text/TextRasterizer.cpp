/*
 * Paints laid-out glyph quads into a pixel buffer held in main memory. Each quad is clipped to the
 * target, then for every pixel left the atlas alpha at its centre is looked up and the text colour
 * is composited over what is there. Quads are painted in layout order, so where two overlap the
 * later one lands on top.
 */
#include "platform/text/TextRasterizer.h"

#include "platform/render/Texture2D.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace {

struct PixelSpan {
    int x0, y0, x1, y1; // target pixels, [x0, x1) x [y0, y1)
};

// Rounds outwards, so a pixel the quad only partly covers is included: x from 2.3 to 5.1 gives 2
// up to, but not including, 6. For a quad wholly outside, an end is not above its start and the
// loops in DrawQuad run zero times.
PixelSpan Clip(const Rect& screen, int originX, int originY, const Texture2D& target) {
    const int x0 = int(std::floor(screen.xMin())) + originX;
    const int y0 = int(std::floor(screen.yMin())) + originY;
    const int x1 = int(std::ceil(screen.xMax())) + originX;
    const int y1 = int(std::ceil(screen.yMax())) + originY;
    return {std::max(x0, 0), std::max(y0, 0), std::min(x1, target.width()),
            std::min(y1, target.height())};
}

// The atlas alpha under the centre of a target pixel.
float Coverage(const Texture2D& page, const GlyphQuad& q, float px, float py) {
    const float u = q.uv.x + (px - q.screen.x) / q.screen.width * q.uv.width;
    const float v = q.uv.y + (py - q.screen.y) / q.screen.height * q.uv.height;
    // At u = 1 the product is page.width(), one past the row, so it is clamped to the last texel.
    const int tx = std::clamp(int(std::floor(u * float(page.width()))), 0, page.width() - 1);
    const int ty = std::clamp(int(std::floor(v * float(page.height()))), 0, page.height() - 1);
    return float(page.data()[std::size_t(tx) + std::size_t(ty) * std::size_t(page.width())].a) /
           255.0f;
}

// Colours are not premultiplied, hence the division by outA: half-opaque white over opaque black
// gives outA 1 and a mid grey.
Color32 Over(Color32 dst, Color src, float alpha) {
    const Color d(dst);
    const float outA = alpha + d.a * (1.0f - alpha);
    if (outA <= 0.0f) {
        return {};
    }
    auto mix = [&](float s, float t) { return (s * alpha + t * d.a * (1.0f - alpha)) / outA; };
    return Color(mix(src.r, d.r), mix(src.g, d.g), mix(src.b, d.b), outA);
}

void DrawQuad(const GlyphQuad& q, const Texture2D& page, Color32* pixels, const Texture2D& target,
              Color color, int originX, int originY) {
    // Coverage divides by both sizes.
    if (q.screen.width <= 0.0f || q.screen.height <= 0.0f) {
        return;
    }
    const PixelSpan span = Clip(q.screen, originX, originY, target);
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            // The origin is taken off again, because quads are in layout coordinates.
            const float px = float(x - originX) + 0.5f;
            const float py = float(y - originY) + 0.5f;
            const float alpha = color.a * Coverage(page, q, px, py);
            if (alpha <= 0.0f) {
                continue;
            }
            Color32& dst = pixels[std::size_t(x) + std::size_t(y) * std::size_t(target.width())];
            dst = Over(dst, color, alpha);
        }
    }
}

} // namespace

void TextRasterizer::Draw(const TextLayoutResult& layout, const GlyphAtlas& atlas,
                          Texture2D& target, Color color, int originX, int originY) {
    if (layout.glyphs.empty() || !target.isReadable()) {
        return;
    }
    Color32* pixels = target.data();
    for (const GlyphQuad& q : layout.glyphs) {
        DrawQuad(q, atlas.page(q.page), pixels, target, color, originX, originY);
    }
}
