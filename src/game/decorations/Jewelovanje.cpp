/*
 * Turns taps in ring mode into a choice of active ring slot and keeps the edit bar in line with
 * it. Update filters the input, OnTap casts a ray through the current model's camera, and the hit
 * slot is stored in jewel_. RemoveJewel and the bar's repositioning both work on that stored slot.
 */
#include "game/decorations/Jewelovanje.h"

#include "game/core/GlobalEnum.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "game/core/SC.h"
#include "game/decorations/Jewel.h"
#include "game/menus/MenuManager.h"
#include "platform/log/Debug.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"

void Jewelovanje::Fields(FieldVisitor& visitor) {
    visitor.Field("kameraNail", kameraNail);
    visitor.Field("kameraFoot", kameraFoot);
}

void Jewelovanje::RegisterMethods(MethodRegistry<Jewelovanje>& r) {
    r.Method("RemoveJewel", &Jewelovanje::RemoveJewel);
    r.Method("ShowJewelEditCommandHolder", &Jewelovanje::ShowJewelEditCommandHolder);
}

void Jewelovanje::Awake() {}

const Camera* Jewelovanje::kamera() const {
    return GlobalVariables::isModelNail ? kameraNail.get() : kameraFoot.get();
}

void Jewelovanje::Update() {
    // Without the clickedOnGUI test, a press on a control over the view would also count as a tap
    // and could clear jewel_ before a remove command uses it.
    if (GlobalVariables::nailMode != GlobalEnum::NailMode::Ring || GlobalVariables::clickedOnGUI ||
        !Input::GetMouseButtonDown(0)) {
        return;
    }
    OnTap();
}

void Jewelovanje::OnTap() {
    GameObject* hit = PronadjiJewel(Input::mousePosition());
    const Jewel* slot = hit != nullptr ? hit->GetComponent<Jewel>() : nullptr;
    // A slot whose ring is hidden counts as a miss, just like a tap beside the rings: the choice
    // is dropped and the bar closed.
    if (slot != nullptr && slot->GetJewel()) {
        ShowJewelEditCommandHolder(hit);
        return;
    }
    jewel_ = nullptr;
    if (SC::menuManager && SC::menuManager->jewelEditComandHolder) {
        SC::menuManager->jewelEditComandHolder->SetActive(false);
    }
}

GameObject* Jewelovanje::PronadjiJewel(Vector3 rayVector) const {
    const Camera* camera = kamera();
    if (camera == nullptr) {
        Debug::LogError("Jewelovanje: no camera for the " +
                        std::string(GlobalVariables::isModelNail ? "hand" : "foot"));
        return nullptr;
    }
    RaycastHit pogodak;
    // The mask has only bit 16 set, so colliders on other layers neither count as hits nor block
    // the ring behind them.
    if (!Physics::Raycast(camera->ScreenPointToRay(rayVector), pogodak, kRayLength,
                          kRingLayerMask)) {
        return nullptr;
    }
    return pogodak.gameObject();
}

void Jewelovanje::CheckJewelCommandHolderPosition() {
    MenuManager* menu = SC::menuManager.get();
    // The bar is placed again only while it is open, so camera movement does not bring back a
    // closed one.
    if (menu != nullptr && jewel_ && menu->jewelEditComandHolder &&
        menu->jewelEditComandHolder->activeSelf()) {
        menu->ShowJewelEditCommandHolder(jewel_.get());
    }
}

void Jewelovanje::ShowJewelEditCommandHolder(GameObject* tempJewel) {
    // Reached from a tap and from Jewel::SetJewel; the slot is stored even when there is no menu
    // manager to show the bar.
    jewel_ = tempJewel;
    if (SC::menuManager) {
        SC::menuManager->ShowJewelEditCommandHolder(tempJewel);
    }
}

void Jewelovanje::RemoveJewel() {
    Jewel* slot = jewel_ ? jewel_->GetComponent<Jewel>() : nullptr;
    if (slot == nullptr) {
        // The remove button can be pressed before any ring was shown or tapped.
        Debug::Log("Jewelovanje: no ring to remove");
        return;
    }
    // jewel_ is left set, so activeJewel still returns this slot after its ring is hidden.
    slot->RemoveJewel();
}

GameObject* Jewelovanje::activeJewel() const {
    return jewel_.get();
}
