/*
 * Draws one cell of a tattoo sheet, tinted by an ink colour, onto a skin image at its own place,
 * at the mirrored place or at both. BlendTattooCell walks the cell, checks the coordinates and
 * calls BlendTattooPixel, which tints the sheet pixel and averages it with the skin by alpha.
 * Pixels that would fall outside an image are logged, counted and skipped, and the rest of the
 * cell is still drawn.
 */
#include "game/painting/TattooBlend.h"

#include "platform/log/Debug.h"

#include <algorithm>
#include <string>

namespace {

std::uint8_t Tint(std::uint8_t channel, float ink) {
    const float v = static_cast<float>(channel) * std::clamp(ink, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(v);
}

// Needs ba + ta above 0. A skin value of 200 at alpha 255 and a tattoo value of 100 at alpha 85
// give 59500 / 340 = 175.
std::uint8_t Weighted(float ba, std::uint8_t b, float ta, std::uint8_t t) {
    return static_cast<std::uint8_t>((ba * static_cast<float>(b) + ta * static_cast<float>(t)) /
                                     (ba + ta));
}

bool Inside(int x, int y, int width, int height) {
    return x >= 0 && y >= 0 && x < width && y < height;
}

} // namespace

Color32 BlendTattooPixel(Color32 b, Color32 s, Color ink) {
    // Two zero alphas would make Weighted divide 0 by 0.
    if (b.a == 0 && s.a == 0) {
        return b;
    }
    const Color32 t{Tint(s.r, ink.r), Tint(s.g, ink.g), Tint(s.b, ink.b), s.a};
    const auto ba = static_cast<float>(b.a);
    const auto ta = static_cast<float>(t.a);
    // The skin's alpha is kept, so a tattoo changes colour but not coverage.
    return {Weighted(ba, b.r, ta, t.r), Weighted(ba, b.g, ta, t.g), Weighted(ba, b.b, ta, t.b),
            b.a};
}

int BlendTattooCell(TattooImage<Color32> skin, TattooImage<const Color32> sheet,
                    const TattooPlacement& at) {
    const int c = sheet.width / 4;
    if (c < 1) {
        return 0;
    }
    const bool left = at.side != TattooSide::Desno;
    const bool mirrored = at.side != TattooSide::Levo;
    int skipped = 0;
    for (int r = 0; r < c; ++r) {
        for (int j = 0; j < c; ++j) {
            const int sx = at.cellX * c + j;
            const int sy = at.cellY * c + r;
            const int x = at.x0 + j;
            const int y = at.y0 + r;
            // x and mx add up to skin.width: on a skin 512 wide, x = 100 pairs with 412.
            const int mx = skin.width - at.x0 - j;
            if (!Inside(sx, sy, sheet.width, sheet.height) ||
                !Inside(x, y, skin.width, skin.height) ||
                (mirrored && !Inside(mx, y, skin.width, skin.height))) {
                Debug::LogError("(i, j) : (" + std::to_string(r) + ", " + std::to_string(j) + ")");
                ++skipped;
                continue;
            }
            const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(skin.width);
            // The skin is read at x even when only the mirror column is written, so both sides
            // receive the same result.
            const Color32 result = BlendTattooPixel(
                skin.pixels[row + static_cast<std::size_t>(x)],
                sheet.pixels[static_cast<std::size_t>(sx) +
                             static_cast<std::size_t>(sy) * static_cast<std::size_t>(sheet.width)],
                at.ink);
            if (mirrored) {
                skin.pixels[row + static_cast<std::size_t>(mx)] = result;
            }
            if (left) {
                skin.pixels[row + static_cast<std::size_t>(x)] = result;
            }
        }
    }
    return skipped;
}
