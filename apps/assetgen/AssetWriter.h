#pragma once

#include "platform/math/Color32.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SpriteRect {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0; // pixels, origin bottom-left
};

// Writes generated files under one output folder and remembers each one (relative path), so
// the generator can list what it made. Files are written in place; a later run rewrites them
// with the same bytes.
class AssetWriter {
public:
    explicit AssetWriter(std::string root) : root_(std::move(root)) {}

    void WriteBytes(std::string_view relative, std::span<const std::uint8_t> bytes);
    void WriteText(std::string_view relative, std::string_view text);
    // A picture in texture order (row 0 at the bottom) as "<relative>.png".
    void WritePng(std::string_view relative, int width, int height,
                  const std::vector<Color32>& pixels);
    // The sidecar "<relative>.sprites.xml" of a picture.
    void WriteSprites(std::string_view relative, const std::vector<SpriteRect>& sprites);

    const std::string& root() const { return root_; }
    const std::vector<std::string>& written() const { return written_; }

private:
    std::string root_;
    std::vector<std::string> written_;
};
