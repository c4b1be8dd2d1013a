/*
 * Holds the parts of ReadPixels that need no GPU. ClipRead() turns a request into a region inside
 * both pictures, and WriteRead() copies the fetched rows to that region in the texture. A device
 * fetches exactly region.source in between, so the rows match the region's width and height.
 */
#include "platform/render/GraphicsDevice.h"

#include "platform/log/Debug.h"

#include <algorithm>
#include <string>

namespace {

// Built by appending: prepending a literal to a temporary trips GCC 12's -Wrestrict at -O3.
std::string RectText(const PixelRect& r) {
    std::string text(1, '(');
    text += std::to_string(r.x);
    text += ", ";
    text += std::to_string(r.y);
    text += ", ";
    text += std::to_string(r.width);
    text += " x ";
    text += std::to_string(r.height);
    text += ')';
    return text;
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that only touch share no pixels and give the empty rectangle.
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

// Example: reading (-10, 0, 50 x 20) from a 100 x 100 source to (20, 0) in a 64 x 64 texture. The
// source part is (0, 0, 40 x 20) and lands at (30, 0), as 10 columns were cut on the left. Only 34
// columns fit, so the result is source (0, 0, 34 x 20) at (30, 0).
GraphicsDevice::ReadRegion GraphicsDevice::ClipRead(int sourceWidth, int sourceHeight,
                                                    const PixelRect& rect, const Texture2D& dest,
                                                    int destX, int destY) {
    if (!dest.isReadable()) {
        Debug::LogError("ReadPixels: texture '" + dest.name + "' is not readable");
        return {};
    }
    PixelRect source = Intersect(rect, {0, 0, sourceWidth, sourceHeight});
    if (!(source == rect)) {
        Debug::LogError("ReadPixels: " + RectText(rect) + " reaches outside the source of " +
                        std::to_string(sourceWidth) + " x " + std::to_string(sourceHeight));
    }
    // Where the source part lands, then what of that fits the texture.
    const PixelRect landing{destX + source.x - rect.x, destY + source.y - rect.y, source.width,
                            source.height};
    const PixelRect fits = Intersect(landing, {0, 0, dest.width(), dest.height()});
    // An empty source part was already reported above, so it gets no second error.
    if (!source.empty() && !(fits == landing)) {
        Debug::LogError("ReadPixels: " + RectText(landing) + " reaches outside texture '" +
                        dest.name + "' of " + std::to_string(dest.width()) + " x " +
                        std::to_string(dest.height()));
    }
    if (fits.empty()) {
        return {};
    }
    source = {source.x + fits.x - landing.x, source.y + fits.y - landing.y, fits.width,
              fits.height};
    return {source, fits.x, fits.y};
}

// Rows must be tightly packed, and the region must come from ClipRead(), because no bounds are
// checked here.
void GraphicsDevice::WriteRead(const ReadRegion& region, const Color32* rows, Texture2D& dest) {
    const bool opaque = dest.format() == TextureFormat::RGB24;
    Color32* pixels = dest.data();
    const int w = region.source.width;
    for (int row = 0; row < region.source.height; ++row) {
        const Color32* from = rows + std::size_t(row) * std::size_t(w);
        Color32* to = pixels + std::size_t(region.destX) +
                      std::size_t(region.destY + row) * std::size_t(dest.width());
        std::copy(from, from + w, to);
        if (opaque) {
            std::for_each(to, to + w, [](Color32& p) { p.a = 255; });
        }
    }
}
