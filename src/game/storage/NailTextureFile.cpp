/*
 * Reads a PNG file and accepts it only at the exact square size asked for; Read fetches the bytes
 * and leaves the checks to Decode.
 */
#include "game/storage/NailTextureFile.h"

#include "platform/io/File.h"

// reason is written only on failure and must not be null; on success it keeps its old content.
std::optional<PngImage> NailTextureFile::Decode(std::span<const std::uint8_t> bytes, int side,
                                                std::string* reason) {
    std::string error;
    std::optional<PngImage> image = DecodePng(bytes, &error);
    if (!image) {
        *reason = error;
        return std::nullopt;
    }
    // Both sides must match: with side 512, a 512 x 256 picture is refused.
    if (image->width != side || image->height != side) {
        *reason = "it is " + std::to_string(image->width) + " x " + std::to_string(image->height) +
                  " pixels, not " + std::to_string(side) + " x " + std::to_string(side);
        return std::nullopt;
    }
    return image;
}

std::optional<PngImage> NailTextureFile::Read(const std::string& path, int side,
                                              std::string* reason) {
    if (!File::Exists(path)) {
        *reason = "no regular file is there";
        return std::nullopt;
    }
    std::string error;
    const std::optional<std::vector<std::uint8_t>> bytes = File::ReadAllBytes(path, &error);
    if (!bytes) {
        *reason = error;
        return std::nullopt;
    }
    return Decode(*bytes, side, reason);
}
