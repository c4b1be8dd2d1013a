#pragma once

#include "game/core/CirkonItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A ring for a finger (category "JEWELS"). Materials are loaded as "Material/" + name; only the
// first stone's mesh and base colour are shown.
struct JewelItem {
    std::optional<std::string> idJewel;
    std::optional<std::string> mesh;
    std::int32_t price = 0;
    std::optional<std::string> materialDragulj0;
    std::optional<std::string> materialDragulj1;
    std::optional<std::string> materialDragulj2;
    std::vector<std::shared_ptr<CirkonItem>> listCirkon;
};
