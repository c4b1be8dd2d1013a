#pragma once

#include "game/storage/Parser.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"

#include <optional>
#include <string>

// The catalogue category of the item list ("LAKOVI", "PATERNS", "STENCIL", "CIRKONI",
// "STICKERS", "JEWELS" or "TATTOO") and its items. The category is class state, so it survives
// a scene change; it is not the editing mode (GlobalVariables::nailMode).
class ModeManager : public Behaviour {
public:
    static constexpr const char* kPolishes = "LAKOVI";
    static constexpr const char* kRings = "JEWELS";

    static inline std::string mode = kPolishes;
    // The current category's items; empty for a category the catalogue lacks.
    static inline std::optional<ShopCategory> listCurrentModeItems;

    std::string lastCategory = "null";

    static void SetListCurrentModeItems(const std::string& cat);
    // Back to the polishes (and sticker touches off) unless they are already the category.
    static void Restart();
    static void DisableAllFlagsForEdit();
    // The category clips on the manager's own object.
    void StopAllAnimation();
    bool isAnyAnimationPlay() const;

    static void RegisterMethods(MethodRegistry<ModeManager>& r);

protected:
    void Start() override;
};
