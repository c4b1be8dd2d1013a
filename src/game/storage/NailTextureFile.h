#pragma once

#include "platform/io/PngCodec.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// A nail's two textures as the design's PNG files: the painting texture is 512 x 512 and the
// glitter mask half that. Any PNG colour type and depth is taken (converted to 8-bit RGBA), but
// only at its exact size: the painter works on arrays of these sizes, and a texture read at
// another size would be painted out of range and written into every later save.
class NailTextureFile {
public:
    static constexpr int kPaintingSide = 512;
    static constexpr int kGlitterSide = kPaintingSide / 2;

    // The picture when bytes decode to side x side pixels; otherwise none and the reason.
    static std::optional<PngImage> Decode(std::span<const std::uint8_t> bytes, int side,
                                          std::string* reason);
    // The same for a file; a missing or unreadable file gives its reason too.
    static std::optional<PngImage> Read(const std::string& path, int side, std::string* reason);
};
