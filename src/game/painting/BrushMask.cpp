/*
 * Builds the pixel masks a brush stamps with, in three ways: a round disc from a falloff curve, a
 * reduced and optionally tinted copy of an image cell, and a coloured stencil from an image's
 * alpha. Each builder fills a fresh buffer row by row, bottom row first, and moves it into the
 * target array at the end. The disc and image builders also report the half sizes and centre index
 * by which the stamp finds its way around the mask.
 */
#include "game/painting/BrushMask.h"

#include "platform/log/Debug.h"
#include "platform/math/Color.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Truncation toward zero that saturates instead of overflowing (a scene may give a curve with
// values far outside 0 ... 1); NaN gives 0.
std::int32_t TruncToInt(float v) {
    // NaN compares false with both limits below, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(v)) {
        return 0;
    }
    // As a float this literal rounds up to 2147483648, so the test catches exactly the values too
    // large for the cast.
    if (v >= 2147483647.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (v <= -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(v);
}

// Near-white pixels keep their colour under the tint so highlights survive.
bool BelowTintThreshold(const Color& c) {
    constexpr float kThreshold = 0.95f;
    // One channel under the threshold is enough: (1, 1, 0.9) is tinted, (0.96, 0.96, 0.96) is
    // kept.
    return c.r < kThreshold || c.g < kThreshold || c.b < kThreshold;
}

Color32 TakenPixel(Color32 source, bool tint, const Color& tintColour) {
    Color c(source);
    if (tint && BelowTintThreshold(c)) {
        c.r *= tintColour.r;
        c.g *= tintColour.g;
        c.b *= tintColour.b;
    }
    return c;
}

bool CellInside(const BrushMask::Cell& cell, const Texture2D& source) {
    return cell.x >= 0 && cell.y >= 0 && cell.width >= 0 && cell.height >= 0 &&
           cell.x + cell.width <= source.width() && cell.y + cell.height <= source.height();
}

std::size_t Area(std::int32_t w, std::int32_t h) {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
}

} // namespace

BrushMask::DiscResult BrushMask::BuildDisc(PixelArray& out, std::int32_t s, std::int32_t polusirina,
                                           const AnimationCurve& falloff, std::uint8_t intensity,
                                           Color32 colour) {
    if (s < 1 || s > kMaxDiscRadius) {
        Debug::LogWarning("Disc brush radius " + std::to_string(s) + " clamped to 1 ... " +
                          std::to_string(kMaxDiscRadius));
        s = std::clamp(s, 1, kMaxDiscRadius);
    }
    // The side is odd, so there is one centre pixel: s = 2 gives a side of 5 and centre index 2 *
    // 5 + 2 = 12.
    const std::int32_t d = 2 * s + 1;
    PixelBuffer pixels = MakePixelBuffer(Area(d, d));
    DiscResult result;
    result.shape.dimenzije = {d, d};
    result.shape.poluvisina = s;
    result.shape.polusirina = polusirina;
    result.shape.indexCentra = s * d + s;
    const float radius = static_cast<float>(s);
    for (std::int32_t dx = -s; dx <= s; ++dx) {
        for (std::int32_t dy = -s; dy <= s; ++dy) {
            const float r = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // The corners lie beyond the radius, where this reaches about 1.41, so the curve is
            // also evaluated past 1 and decides what the corners hold.
            result.lastT = r / radius;
            const float v = falloff.Evaluate(result.lastT);
            // lastAlpha keeps the full number while the pixel gets its low byte: 300 is reported
            // as 300 but stored as 44.
            result.lastAlpha = TruncToInt(static_cast<float>(intensity) * v);
            (*pixels)[static_cast<std::size_t>((s + dx) + (s + dy) * d)] =
                Color32(colour.r, colour.g, colour.b, static_cast<std::uint8_t>(result.lastAlpha));
        }
    }
    out.SetArray(d, std::move(pixels));
    return result;
}

BrushMask::Cell BrushMask::PointStampCell(std::int32_t stikerX, std::int32_t stikerY) {
    // Row band 0 is the top band of the 8 x 8 atlas, and texture rows count from the bottom.
    constexpr std::int32_t kBands = 8;
    // Band 0 and column 2 give x = 256 and y = 128 * 7 = 896.
    return {kStampCell * stikerY, kStampCell * (kBands - 1 - stikerX), kStampSize, kStampSize};
}

BrushMask::Cell BrushMask::WholeImage(const Texture2D& source) {
    return {0, 0, source.width(), source.height()};
}

bool BrushMask::BuildTextured(PixelArray& out, const Texture2D& source, Cell cell, std::int32_t k,
                              bool tint, Color32 colour, BrushMaskShape& shape) {
    // The loops below read the source through a raw pointer without bounds checks, so this test
    // has to come first.
    if (!CellInside(cell, source)) {
        Debug::LogError("Brush image cell " + std::to_string(cell.x) + ", " +
                        std::to_string(cell.y) + " (" + std::to_string(cell.width) + " x " +
                        std::to_string(cell.height) + ") lies outside the " +
                        std::to_string(source.width()) + " x " + std::to_string(source.height()) +
                        " brush texture");
        return false;
    }
    k = std::max(k, 1);
    // Blocks that do not fit whole are dropped: a 127 wide cell with k = 2 gives 63 columns, the
    // last one read from cell column 125.
    const std::int32_t w2 = cell.width / k;
    const std::int32_t h2 = cell.height / k;
    PixelBuffer pixels = MakePixelBuffer(Area(w2, h2));
    Debug::Log("lenght: " + std::to_string(w2 * h2));
    const Color tintColour(colour);
    const Color32* src = source.data();
    // Taking the last pixel of each k x k block puts source pixel (x, y) at mask (x / k, y / k).
    for (std::int32_t my = 0; my < h2; ++my) {
        const std::int32_t sy = cell.y + my * k + (k - 1);
        for (std::int32_t mx = 0; mx < w2; ++mx) {
            const std::int32_t sx = cell.x + mx * k + (k - 1);
            (*pixels)[static_cast<std::size_t>(mx + my * w2)] = TakenPixel(
                src[static_cast<std::size_t>(sx) + Area(sy, source.width())], tint, tintColour);
        }
    }
    out.SetArray(w2, std::move(pixels));
    shape.dimenzije = {w2, h2};
    shape.poluvisina = (h2 - 1) / 2;
    shape.polusirina = (w2 - 1) / 2;
    // With odd sides this is the middle pixel: 63 x 63 gives 1984, which is row 31, column 31.
    shape.indexCentra = (w2 * h2) / 2;
    Debug::Log("dimenzijeCetkice(" + std::to_string(w2) + ", " + std::to_string(h2) + ")");
    return true;
}

std::int32_t BrushMask::BuildStencil(PixelArray& out, const Texture2D& source, std::int32_t P,
                                     std::int32_t rotateX, std::int32_t rotateY, Color32 colour) {
    P = std::max(P, 1);
    const std::int32_t w = source.width();
    const std::int32_t h = source.height();
    // Rounded up because the loops also visit a last partial step: w = 10 and P = 4 read columns
    // 0, 4 and 8, so n is 3.
    const auto n =
        static_cast<std::int32_t>(std::ceil(static_cast<float>(w) / static_cast<float>(P)));
    PixelBuffer pixels = MakePixelBuffer(Area(n, n));
    const Color32* src = source.data();
    for (std::int32_t y = 0; y < w; y += P) {
        const std::int32_t sy = rotateY == -1 ? w - 1 - y : y;
        for (std::int32_t x = 0; x < w; x += P) {
            const std::int32_t sx = rotateX == -1 ? w - 1 - x : x;
            const std::uint8_t alpha =
                sy < h ? src[static_cast<std::size_t>(sx) + Area(sy, w)].a : std::uint8_t{0};
            (*pixels)[static_cast<std::size_t>(x / P + (y / P) * n)] =
                Color32(colour.r, colour.g, colour.b, alpha);
        }
    }
    out.SetArray(n, std::move(pixels));
    return (w / P) / 2;
}
