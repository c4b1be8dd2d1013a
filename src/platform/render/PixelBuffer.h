#pragma once

#include "platform/math/Color32.h"

#include <cstddef>
#include <memory>
#include <vector>

// A texture's pixels as the painting code keeps them: row-major, row 0 the bottom row, shared
// between the holders that paint into the same copy.
using PixelBuffer = std::shared_ptr<std::vector<Color32>>;

inline PixelBuffer MakePixelBuffer(std::size_t count, Color32 fill = {}) {
    return std::make_shared<std::vector<Color32>>(count, fill);
}
