#pragma once

#include "platform/math/Color.h"

#include <cstdint>
#include <optional>
#include <string>

// One stencil of the catalogue (category "STENCIL"); same layout as a pattern.
struct StencilItem {
    std::optional<std::string> idStencil;
    std::optional<std::string> materialTextura;
    std::int32_t texOffsetX = 0;
    std::int32_t texOffsetY = 0;
    std::int32_t price = 0;
    // Overwritten for the whole category whenever the player picks a colour.
    Color mainColor;
};
