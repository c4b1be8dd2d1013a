#pragma once

#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One sticker: a catalogue item (category "STICKERS") or a sticker placed on a nail. The image
// is cell (texOffsetX, texOffsetY) of the square atlas grid of materialTextura.
struct StikerItem {
    std::optional<std::string> idStiker;
    std::optional<std::string> materialTextura;
    std::int32_t texOffsetX = 0;
    std::int32_t texOffsetY = 0;
    std::int32_t price = 0;
    Vector3 localPosition;
    Vector3 localScale;
    // Euler angles in degrees.
    Vector3 localRotation;

    // A placed sticker is a copy without id, so editing it leaves the catalogue item alone.
    std::shared_ptr<StikerItem> GetCopy() const {
        auto copy = std::make_shared<StikerItem>();
        copy->materialTextura = materialTextura;
        copy->texOffsetX = texOffsetX;
        copy->texOffsetY = texOffsetY;
        copy->price = price;
        copy->localPosition = localPosition;
        copy->localScale = localScale;
        copy->localRotation = localRotation;
        return copy;
    }
};
