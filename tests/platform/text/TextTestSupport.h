#pragma once

#include "platform/render/Texture2D.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"

#include <string>
#include <string_view>

// One font library for the whole test program: loading fontconfig and opening the faces is the
// slow part, and no test changes what it finds.
inline FontLibrary& SharedFonts() {
    static FontLibrary fonts;
    return fonts;
}

inline int InkPixels(const Texture2D& texture, int x0, int y0, int x1, int y1, Color32 background) {
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            ink += Color32(texture.GetPixel(x, y)) != background ? 1 : 0;
        }
    }
    return ink;
}

// The characters a line draws, as UTF-8.
inline std::string LineText(std::string_view text, const TextLine& line) {
    const std::u32string cps = Utf8::Decode(text);
    return Utf8::Encode(std::u32string_view(cps).substr(
        std::size_t(line.firstChar), std::size_t(line.endChar - line.firstChar)));
}

inline Texture2D FilledTexture(int width, int height, Color32 fill) {
    Texture2D texture(width, height);
    texture.SetPixels32(std::vector<Color32>(std::size_t(width) * std::size_t(height), fill));
    return texture;
}
