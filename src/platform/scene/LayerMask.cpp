/*
 * Translates between layer names, numbers and bit masks, with names read from the current runtime
 * or, without one, from the built-in table.
 */
#include "platform/scene/LayerMask.h"

#include "platform/log/Debug.h"
#include "platform/scene/Runtime.h"

std::string LayerMask::BuiltInName(int layer) {
    switch (layer) {
    case 0:
        return "Default";
    case 2:
        return "Ignore Raycast";
    case 5:
        return "UI";
    default:
        return {};
    }
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers read as empty, so an empty name would otherwise match one of them, layer 1 in
    // the built-in table.
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < 32; ++layer) {
        if (LayerToName(layer) == name) {
            return layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) {
        return {};
    }
    const Runtime* rt = Runtime::Current();
    return rt != nullptr ? rt->layerName(layer) : BuiltInName(layer);
}

// With the built-in names, "Default" and "UI" give 1 | 32 = 33.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            mask |= 1 << layer;
        }
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    Runtime::Get().SetLayerName(layer, std::move(name));
}
