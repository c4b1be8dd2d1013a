#pragma once

#include "platform/math/Color.h"

#include <cstdint>
#include <optional>
#include <string>

// One nail polish of the catalogue (category "LAKOVI"). Shared by reference between the item
// button, the bottle and the nails.
struct LakItem {
    std::optional<std::string> idLak;
    // Decimal index of the bottle-cap mesh; the bottle code parses it.
    std::optional<std::string> meshPoklopac;
    std::optional<std::string> meshBocica;
    // Finish: selects the polish material "Material/Lak_" + type.
    std::optional<std::string> type;
    std::int32_t price = 0;
    Color mainColor;
};
