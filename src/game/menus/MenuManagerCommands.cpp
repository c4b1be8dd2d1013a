// The top bar's commands that act on whole nails or the whole design: undo, the resets, save
// and finish.
#include "game/menus/MenuManager.h"

#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/core/SaveEvents.h"
#include "game/decorations/Jewel.h"
#include "game/decorations/StikerManager.h"
#include "game/hand/NokatBase.h"
#include "game/hand/SakaBase.h"
#include "game/painting/Farbanje.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"

#include <memory>
#include <string>

namespace {

// The model object that carries the design: hand object 0, foot object 10.
constexpr std::int32_t kHandModelIndex = 0;
constexpr std::int32_t kFootModelIndex = 10;
// The ring slots of a model.
constexpr int kRingSlots = 4;
// How long the saved banner is up before a finish leaves the scene.
constexpr float kSavedShownSeconds = 0.8f;

// Listens for a failed save while it lives; the flag outlives it in the handler's copy.
class SaveFailureWatch {
public:
    SaveFailureWatch()
        : failed_(std::make_shared<bool>(false)),
          id_(SaveEvents::AddFailedHandler(
              [failed = failed_](const std::string& /*reason*/) { *failed = true; })) {}
    ~SaveFailureWatch() { SaveEvents::RemoveFailedHandler(id_); }
    SaveFailureWatch(const SaveFailureWatch&) = delete;
    SaveFailureWatch& operator=(const SaveFailureWatch&) = delete;
    bool failed() const { return *failed_; }

private:
    std::shared_ptr<bool> failed_;
    int id_;
};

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

void MenuManager::Reset() {
    if (Farbanje* painter = SC::farbanje.get()) {
        painter->Clear();
    }
    if (StikerManager* decorations = SC::stikerManager.get()) {
        decorations->Clear();
    }
    Transform* nail = StikerManager::currentNail.get();
    if (auto* nokat = nail != nullptr ? nail->gameObject().GetComponent<NokatBase>() : nullptr) {
        nokat->ClearJewel();
    }
    GlobalVariables::designChanged = true;
}

void MenuManager::ResetAll() {
    if (Farbanje* painter = SC::farbanje.get()) {
        painter->Clear();
        painter->ResetTexture();
    }
    if (StikerManager* decorations = SC::stikerManager.get()) {
        decorations->ClearAll();
    }
    const std::string prefix = GlobalVariables::isModelNail ? "RingInstanca_" : "RingInstancaFoot_";
    for (int slot = 0; slot < kRingSlots; ++slot) {
        GameObject* ring = GameObject::Find(prefix + std::to_string(slot));
        if (auto* jewel = ring != nullptr ? ring->GetComponent<Jewel>() : nullptr) {
            jewel->RemoveJewel();
        }
    }
    GlobalVariables::designChanged = true;
}

void MenuManager::FinishDesign(bool save) {
    if (finishing_) {
        return;
    }
    finishing_ = true;
    if (save) {
        StartCoroutine("SaveAndTell", SaveAndTell(true));
    } else {
        LoadMainMenuScene();
    }
}

void MenuManager::SaveDesignAndTell() {
    if (finishing_ || SaveEvents::saveRunning()) {
        return;
    }
    StartCoroutine("SaveAndTell", SaveAndTell(false));
}

// The scene is left only once every file of the save is written and the player has seen that
// it was; a failed save stays, with the failure's alert, so the design can still be kept.
Task MenuManager::SaveAndTell(bool leave) {
    const SaveFailureWatch watch;
    if (!SaveDesign()) {
        finishing_ = false;
        co_return;
    }
    co_await WaitWhile([] { return SaveEvents::saveRunning(); });
    if (watch.failed()) {
        finishing_ = false;
        co_return;
    }
    ShowAlertWithMessageAndComment(kSavedAlert, "The design is saved.");
    if (!leave) {
        co_return;
    }
    co_await WaitForSeconds(kSavedShownSeconds);
    LoadMainMenuScene();
}
