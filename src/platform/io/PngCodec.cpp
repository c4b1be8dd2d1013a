#include "platform/io/PngCodec.h"

#include <algorithm>
#include <memory>

#include <spng.h>

namespace {

// Limits for the ancillary chunks a file may carry (text, profiles): generous for real files,
// small enough that a hostile file cannot exhaust memory through them.
constexpr std::size_t kMaxChunkSize = std::size_t{1} << 24;
constexpr std::size_t kMaxChunkCache = std::size_t{1} << 26;

struct CtxDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using CtxPtr = std::unique_ptr<spng_ctx, CtxDeleter>;

void SetError(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
}

int AppendToVector(spng_ctx*, void* user, void* src, std::size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(user);
    const auto* bytes = static_cast<const std::uint8_t*>(src);
    out->insert(out->end(), bytes, bytes + length);
    return 0;
}

// Feeds the rows top first so the file is upright; Rgb rows are packed without alpha.
int EncodeRows(spng_ctx* ctx, int width, int height, const Color32* pixels, PngChannels channels) {
    std::vector<std::uint8_t> rgbRow(channels == PngChannels::Rgb ? std::size_t(width) * 3 : 0);
    for (int y = height - 1; y >= 0; --y) {
        const Color32* row = pixels + std::size_t(y) * std::size_t(width);
        int rc;
        if (channels == PngChannels::Rgba) {
            rc = spng_encode_row(ctx, row, std::size_t(width) * sizeof(Color32));
        } else {
            for (int x = 0; x < width; ++x) {
                rgbRow[std::size_t(x) * 3 + 0] = row[x].r;
                rgbRow[std::size_t(x) * 3 + 1] = row[x].g;
                rgbRow[std::size_t(x) * 3 + 2] = row[x].b;
            }
            rc = spng_encode_row(ctx, rgbRow.data(), rgbRow.size());
        }
        if (rc != 0 && rc != SPNG_EOI) {
            return rc;
        }
    }
    return 0;
}

// The decoder gives rows top first; textures keep the bottom row first.
void FlipRows(std::vector<Color32>& pixels, int width, int height) {
    const std::size_t w = std::size_t(width);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + std::ptrdiff_t(top * w),
                         pixels.begin() + std::ptrdiff_t((top + 1) * w),
                         pixels.begin() + std::ptrdiff_t(bottom * w));
    }
}

std::string DecodeError(int rc) {
    const std::string reason = rc == SPNG_EOF ? "the data ends early" : spng_strerror(rc);
    return "not a readable PNG: " + reason;
}

} // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const Color32* pixels,
                                    PngChannels channels, std::string* error,
                                    int compressionLevel) {
    if (width < 1 || height < 1 || pixels == nullptr) {
        SetError(error, "cannot encode a PNG of " + std::to_string(width) + " x " +
                            std::to_string(height) + " pixels");
        return {};
    }
    CtxPtr ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    std::vector<std::uint8_t> out;
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type =
        channels == PngChannels::Rgba ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    int rc = ctx ? 0 : SPNG_EMEM;
    if (rc == 0) {
        rc = spng_set_png_stream(ctx.get(), AppendToVector, &out);
    }
    if (rc == 0) {
        rc = spng_set_ihdr(ctx.get(), &ihdr);
    }
    // One row filter for every row: trying all of them costs about as much as the compression
    // itself. "Up" gives files within a tenth of the best choice and is the cheapest to undo: a
    // Paeth-filtered file decodes two to seven times slower, and every packaged picture and saved
    // nail is decoded far more often than it is written.
    if (rc == 0) {
        rc = spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    }
    if (rc == 0 && compressionLevel != kPngDefaultCompression) {
        rc = spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, compressionLevel);
    }
    if (rc == 0) {
        rc = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG,
                               SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    }
    if (rc == 0) {
        rc = EncodeRows(ctx.get(), width, height, pixels, channels);
    }
    if (rc != 0) {
        SetError(error, std::string("cannot encode a PNG: ") + spng_strerror(rc));
        return {};
    }
    return out;
}

std::optional<PngImage> DecodePng(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "not a readable PNG: no data");
        return std::nullopt;
    }
    CtxPtr ctx(spng_ctx_new(0));
    if (!ctx) {
        SetError(error, DecodeError(SPNG_EMEM));
        return std::nullopt;
    }
    spng_set_chunk_limits(ctx.get(), kMaxChunkSize, kMaxChunkCache);
    spng_ihdr ihdr{};
    int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
    if (rc == 0) {
        rc = spng_get_ihdr(ctx.get(), &ihdr);
    }
    if (rc != 0) {
        SetError(error, DecodeError(rc));
        return std::nullopt;
    }
    if (ihdr.width > kPngMaxSide || ihdr.height > kPngMaxSide) {
        const std::string limit = std::to_string(kPngMaxSide);
        SetError(error, "not a readable PNG: " + std::to_string(ihdr.width) + " x " +
                            std::to_string(ihdr.height) + " pixels is larger than the " + limit +
                            " x " + limit + " allowed");
        return std::nullopt;
    }
    PngImage image;
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    image.pixels.resize(std::size_t(ihdr.width) * ihdr.height);
    rc = spng_decode_image(ctx.get(), image.pixels.data(), image.pixels.size() * sizeof(Color32),
                           SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    // The decoder stops once it has every row; reading on to the end checks the remaining
    // checksums too, so a damaged or cut-off tail is not taken for a good file.
    if (rc == 0) {
        rc = spng_decode_chunks(ctx.get());
    }
    if (rc != 0) {
        SetError(error, DecodeError(rc));
        return std::nullopt;
    }
    FlipRows(image.pixels, image.width, image.height);
    return image;
}
