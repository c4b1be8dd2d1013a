#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The game's enumerations and the lookup of a value by its name.
class GlobalEnum {
public:
    // The editing mode; the names below are the ones the menus pass in.
    enum class NailMode : std::int32_t {
        SkinColor = 0,
        NailShape = 1,
        Ombre = 2,
        Stencil = 3,
        Brush = 4,
        Jewling = 5,
        Sticker = 6,
        Ring = 7,
        Tattoo = 8,
    };

    // Names of an enumeration in value order; one overload per enumeration.
    static std::span<const std::string_view> Names(NailMode);

    // Position of type among the names of E (exact, case-sensitive). An unknown name logs an
    // error and yields the number of names, a value outside the enumeration.
    template <class E>
    static std::int32_t GetEnumType(std::string_view type) {
        return Find(type, Names(E{}));
    }

private:
    static std::int32_t Find(std::string_view type, std::span<const std::string_view> names);
};
