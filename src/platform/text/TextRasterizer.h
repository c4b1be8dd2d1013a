#pragma once

#include "platform/math/Color.h"

class GlyphAtlas;
class Texture2D;
struct TextLayoutResult;

// Draws a layout on the CPU, for tests and previews that have no GPU: each quad's atlas coverage
// (nearest texel) scales the colour's alpha and is blended over the target ("over" compositing).
// The layout rectangle's bottom-left corner lands on target pixel (originX, originY); pixels
// outside the target are skipped. Call Apply() on the target before a GPU shows it.
class TextRasterizer {
public:
    static void Draw(const TextLayoutResult& layout, const GlyphAtlas& atlas, Texture2D& target,
                     Color color, int originX = 0, int originY = 0);
};
