#pragma once

#include "platform/math/Color32.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A decoded picture in texture order: row 0 is the bottom row, pixel (x, y) at x + y * width.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

enum class PngChannels { Rgba, Rgb };

// The largest side DecodePng accepts (64 MB of RGBA at most), checked against the header before
// anything is allocated, so a hostile or mistaken file cannot make it allocate gigabytes.
inline constexpr std::uint32_t kPngMaxSide = 4096;

// Encodes width x height pixels given in texture order (row 0 = bottom) as an 8-bit PNG written
// upright: the file's first row is the texture's top row, height - 1. Rgb drops the alpha
// channel. Returns an empty vector, with the reason in *error, for a size below 1 x 1.
// compressionLevel is zlib's 0 (store) ... 9 (smallest); kPngDefaultCompression keeps zlib's
// own default (6).
inline constexpr int kPngDefaultCompression = -1;
std::vector<std::uint8_t> EncodePng(int width, int height, const Color32* pixels,
                                    PngChannels channels = PngChannels::Rgba,
                                    std::string* error = nullptr,
                                    int compressionLevel = kPngDefaultCompression);

// Decodes any PNG colour type and bit depth to RGBA8 (transparency chunks applied, no gamma
// change) in texture order. Corrupt, truncated or oversized data gives std::nullopt and a
// readable reason in *error.
std::optional<PngImage> DecodePng(std::span<const std::uint8_t> bytes,
                                  std::string* error = nullptr);
