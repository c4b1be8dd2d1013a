#pragma once

#include "platform/math/Color.h"

#include <cstdint>
#include <string>

// A tattoo of the catalogue (category "TATTOO"), also the tattoo currently on the skin.
struct TattooItem {
    Color colorTattoo{0.0f, 0.0f, 0.0f, 1.0f};
    std::string idTatto = "0";
    std::int32_t price = 0;
    std::string materialTextura = "null";
    std::int32_t texOffsetX = 0;
    std::int32_t texOffsetY = 0;
    // Placement slot on the skin.
    std::int32_t position = 0;
    std::int32_t size = 0;

    // Takes the catalogue item's image and data but keeps the ink colour and slot the player
    // chose for the skin's tattoo.
    void SetItemNoColor(const TattooItem& obj) {
        idTatto = obj.idTatto;
        price = obj.price;
        materialTextura = obj.materialTextura;
        texOffsetX = obj.texOffsetX;
        texOffsetY = obj.texOffsetY;
        size = obj.size;
    }
};
