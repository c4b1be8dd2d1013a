#pragma once

#include "platform/math/Color.h"

#include <cstdint>
#include <optional>
#include <string>

// One ombre pattern of the catalogue (category "PATERNS").
struct PaternItem {
    std::optional<std::string> idPatern;
    std::optional<std::string> materialTextura;
    std::int32_t texOffsetX = 0;
    std::int32_t texOffsetY = 0;
    std::int32_t price = 0;
    // Overwritten for the whole category whenever the player picks a colour.
    Color mainColor;
};
