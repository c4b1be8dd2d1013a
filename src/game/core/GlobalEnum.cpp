/*
 * Turns the names the menus pass in into enumeration values, using a table whose positions match
 * the values.
 */
#include "game/core/GlobalEnum.h"

#include "platform/log/Debug.h"

#include <array>
#include <string>

namespace {

// The index is the value: "Ombre" at index 2 gives NailMode::Ombre. Reorder or extend both
// together.
constexpr std::array<std::string_view, 9> kNailModeNames = {
    "SkinColor", "NailShape", "Ombre", "Stencil", "Brush", "Jewling", "Sticker", "Ring", "Tattoo",
};

} // namespace

std::span<const std::string_view> GlobalEnum::Names(NailMode) {
    return kNailModeNames;
}

std::int32_t GlobalEnum::Find(std::string_view type, std::span<const std::string_view> names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == type) {
            return static_cast<std::int32_t>(i);
        }
    }
    Debug::LogError("GetEnumType : _" + std::string(type) + "_");
    // For NailMode this is 9, one past Tattoo.
    return static_cast<std::int32_t>(names.size());
}
