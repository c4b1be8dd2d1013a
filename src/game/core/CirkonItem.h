#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One rhinestone: a catalogue item (category "CIRKONI"), a stone placed on a nail, or a stone
// of a jewel. Transform values are relative to the nail's rhinestone holder.
struct CirkonItem {
    std::optional<std::string> idCirkon;
    std::optional<std::string> mesh;
    std::int32_t price = 0;
    Color baseColor;
    Color refractionColor;
    Vector3 localPosition;
    Vector3 localScale;
    // Euler angles in degrees.
    Vector3 localRotation;

    // A placed stone gets its own record so moving or recolouring it never changes the
    // catalogue item; the copy carries no id.
    std::shared_ptr<CirkonItem> GetCopy() const {
        auto copy = std::make_shared<CirkonItem>();
        copy->mesh = mesh;
        copy->price = price;
        copy->baseColor = baseColor;
        copy->refractionColor = refractionColor;
        copy->localPosition = localPosition;
        copy->localScale = localScale;
        copy->localRotation = localRotation;
        return copy;
    }
};
