#include "DevKeys.h"

#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "game/core/SC.h"
#include "game/hand/SakaBase.h"
#include "game/menus/MenuManager.h"
#include "game/painting/Farbanje.h"
#include "game/storage/Parser.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace {

constexpr std::string_view kDesignScene = "FARBANJE scena";
constexpr std::string_view kMenuScene = "Meni scena";

SakaBase* ModelInUse() {
    GameObject* model =
        GameObject::Find(GlobalVariables::isModelNail ? "femaleHand" : "Foot02/Mesh");
    return model != nullptr ? model->GetComponent<SakaBase>() : nullptr;
}

} // namespace

void DevKeys::OpenDesignScene(bool hand) {
    GlobalVariables::isModelNail = hand;
    GlobalVariables::SetNailMode("Brush");
    Parser::saveItemPressed = nullptr;
    SceneManager::LoadScene(kDesignScene);
}

bool DevKeys::OpenNewestDesign() {
    if (!Parser::listSaveItem || Parser::listSaveItem->empty()) {
        Debug::LogWarning("DevKeys: there is no saved design to open");
        return false;
    }
    const std::shared_ptr<SaveItem> newest = Parser::listSaveItem->back();
    GlobalVariables::isModelNail = newest->isNailModel;
    GlobalVariables::SetNailMode("Brush");
    Parser::saveItemPressed = newest;
    SceneManager::LoadScene(kDesignScene);
    return true;
}

bool DevKeys::SaveDesign() {
    SakaBase* model = ModelInUse();
    if (model == nullptr) {
        Debug::LogWarning("DevKeys: no hand or foot to save in this scene");
        return false;
    }
    model->StartSaveDesign();
    return true;
}

void DevKeys::Update() {
    if (Input::GetKeyDown(kKeyHand) || Input::GetKeyDown(kKeyFoot)) {
        OpenDesignScene(Input::GetKeyDown(kKeyHand));
    } else if (Input::GetKeyDown(kKeyLoad)) {
        OpenNewestDesign();
    } else if (Input::GetKeyDown(kKeyMenu)) {
        SceneManager::LoadScene(kMenuScene);
    } else if (Input::GetKeyDown(kKeySave)) {
        SaveDesign();
    } else if (Input::GetKeyDown(kKeyUndo) && SC::farbanje) {
        SC::farbanje->UndoAction();
    } else if (Input::GetKeyDown(kKeyZoomOut) && SC::menuManager) {
        SC::menuManager->ZoomOut();
    }
}
