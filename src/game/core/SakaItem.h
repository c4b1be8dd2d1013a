#pragma once

#include "game/core/NokatItem.h"
#include "game/core/TattooItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A whole hand or foot design.
struct SakaItem {
    // Index of the skin colour in the placement tables.
    std::int32_t bojaKozeIndex = 0;
    // Name of the nail-shape model; empty while none is chosen.
    std::string noktiShape;
    std::vector<std::shared_ptr<NokatItem>> listNokti;
    std::shared_ptr<TattooItem> tattooItem = std::make_shared<TattooItem>();
};
