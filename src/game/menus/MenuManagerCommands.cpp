// The top bar's commands that act on the whole design: undo and save.
#include "game/menus/MenuManager.h"

#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/hand/SakaBase.h"
#include "game/painting/Farbanje.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"

namespace {

// The model object that carries the design: hand object 0, foot object 10.
constexpr std::int32_t kHandModelIndex = 0;
constexpr std::int32_t kFootModelIndex = 10;

} // namespace

void MenuManager::Undo() {
    if (Farbanje* painter = SC::farbanje.get()) {
        painter->UndoAction();
    }
}

bool MenuManager::SaveDesign() {
    GameObject* model = ParserPlacement::getSakaObject(
        GlobalVariables::isModelNail ? kHandModelIndex : kFootModelIndex);
    SakaBase* design = model != nullptr ? model->GetComponent<SakaBase>() : nullptr;
    if (design == nullptr) {
        Debug::LogWarning("SaveDesign: no hand or foot to save in this scene");
        return false;
    }
    design->StartSaveDesign();
    return true;
}
