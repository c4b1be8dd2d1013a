#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// A set of layers as bits (layer n is bit n), and the table of layer names, which belongs to the
// current runtime. Layer 0 is "Default", 2 "Ignore Raycast" and 5 "UI" until renamed.
class LayerMask {
public:
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}   // NOLINT: implicit like the runtime's mask
    constexpr operator int() const { return value; } // NOLINT: implicit like the runtime's mask
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or invalid layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are left out.
    static int GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
    // The name a layer has in a fresh runtime.
    static std::string BuiltInName(int layer);
};
