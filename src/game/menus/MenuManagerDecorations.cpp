/*
 * Puts rhinestones, stickers and rings on the model and drives the floating bars that edit them.
 * Place reads the chosen item from a preview object found by name and hands rhinestones and
 * stickers to the sticker manager at once. A ring takes two steps: Place shows the finger
 * indicators, and SetRingToFinger then copies the previewed ring to the chosen finger. The bars
 * are positioned by projecting the selected instance through the editor camera. SetUpDecorations
 * has to run before rings are placed, since it picks the indicators that match the hand or the
 * foot.
 */
#include "game/menus/MenuManager.h"

#include "game/core/GlobalEnum.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SC.h"
#include "game/decorations/Cirkon.h"
#include "game/decorations/Jewel.h"
#include "game/decorations/Jewelovanje.h"
#include "game/decorations/Stiker.h"
#include "game/decorations/StikerManager.h"
#include "game/decorations/Stikerovanje.h"
#include "game/hand/AnimationSaka.h"
#include "game/menus/CommandBarPlacement.h"
#include "game/menus/ScrollManager.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <string>

using NailMode = GlobalEnum::NailMode;

namespace {

// Screen pixels a floating bar keeps from the screen's edges.
constexpr float kBarMargin = 8.0f;

// The editor camera the decorations are seen through: the hand's or the foot's.
Camera* EditorCamera() {
    // The flag picks the root and the path below it together, so both lookups must be changed as a
    // pair.
    const bool hand = GlobalVariables::isModelNail;
    GameObject* root = GameObject::Find(hand ? "GlavnaKamera holder" : "RoomFoot");
    Transform* node =
        root != nullptr ? root->transform().Find(hand ? "Main Camera" : "HolderCamera/SceneCamera")
                        : nullptr;
    Camera* camera = node != nullptr ? node->gameObject().GetComponent<Camera>() : nullptr;
    if (camera == nullptr) {
        Debug::LogError(hand ? "no camera 'GlavnaKamera holder/Main Camera'"
                             : "no camera 'RoomFoot/HolderCamera/SceneCamera'");
    }
    return camera;
}

// The item list's preview of a rhinestone or sticker; null (logged) when the scene lacks it.
template <class T>
const T* PreviewOf(const char* name) {
    const GameObject* object = GameObject::Find(name);
    const T* preview = object != nullptr ? object->GetComponent<T>() : nullptr;
    // A preview without an item is logged too but still returned, so callers have to test dataItem
    // again before they dereference it.
    if (preview == nullptr || !preview->dataItem) {
        Debug::LogWarning(std::string("Place: nothing chosen in '") + name + "'");
    }
    return preview;
}

// The finger id is appended after an underscore: finger 3 gives "RingInstanca_3" on the hand and
// "RingInstancaFoot_3" on the foot.
std::string SlotPrefix() {
    return GlobalVariables::isModelNail ? "RingInstanca" : "RingInstancaFoot";
}

// The bar's pivot goes to the instance's screen point (the interface canvas is an overlay, so
// no interface camera is needed); then it moves as little as it must to lie inside the screen.
void PlaceBar(GameObject* bar, Vector3 screenPoint) {
    auto* rect = bar != nullptr ? dynamic_cast<RectTransform*>(&bar->transform()) : nullptr;
    if (rect == nullptr) {
        return;
    }
    // The bar is placed once before it is measured, because worldRect has to describe it at the
    // target point. The second call adds the shift to that same point: with the point at (500,
    // 300) and a shift of (-12, 0) the bar ends at (488, 300).
    PlaceRectAt(*rect, screenPoint.xy());
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    PlaceRectAt(*rect, screenPoint.xy() + ShiftInsideScreen(rect->worldRect(), screen, kBarMargin));
}

// Links that the scene leaves unset are skipped, so callers need no check of their own.
void Show(const ObjectRef<GameObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

} // namespace

// The choice between hand and foot is made here and kept in ringIndicators, so a later change of
// isModelNail has no effect on it until this runs again. The other model's set is hidden as well,
// so neither shows at the start.
void MenuManager::SetUpDecorations() {
    ringIndicators = GlobalVariables::isModelNail ? ringIndicatorsNail : ringIndicatorsFoot;
    Show(GlobalVariables::isModelNail ? ringIndicatorsFoot : ringIndicatorsNail, false);
    Show(ringIndicators, false);
    Show(stickerEditComandHolder, false);
    Show(jewelEditComandHolder, false);
}

// Only the rhinestone and sticker branches change the design here. They set designChanged after
// the item has been handed over, so a missing preview, item or manager leaves the flag as it was.
void MenuManager::Place() {
    const NailMode mode = GlobalVariables::nailMode;
    if (mode == NailMode::Jewling) {
        const Cirkon* preview = PreviewOf<Cirkon>("Rhinestone_Origin");
        if (preview != nullptr && preview->dataItem && SC::stikerManager) {
            SC::stikerManager->AddCirkon(*preview->dataItem);
            GlobalVariables::designChanged = true;
        }
    } else if (mode == NailMode::Sticker) {
        const Stiker* preview = PreviewOf<Stiker>("StikerInterface_Origin");
        if (preview != nullptr && preview->dataItem && SC::stikerManager) {
            SC::stikerManager->AddSticker(*preview->dataItem);
            GlobalVariables::designChanged = true;
        }
    } else if (mode == NailMode::Ring) {
        // Target 0 is the view of the whole model, which brings the fingers into sight before
        // their indicators appear. The ring itself is set later by SetRingToFinger.
        if (AnimationSaka* camera = GlobalVariables::GetAnimationSaka()) {
            camera->SetTarget(0);
        }
        ShowHolderJewelComand(true);
    }
    const auto names = GlobalEnum::Names(NailMode{});
    // The mode is used as an index into the names, so it is checked against their count and a
    // value beyond them is logged as "?".
    const auto index = static_cast<std::size_t>(mode);
    Debug::Log("ModeManager.mode = " +
               std::string(index < names.size() ? names[index] : std::string_view("?")));
}

void MenuManager::ShowHolderJewelComand(bool show) {
    Show(ringIndicators, show);
}

// The indicators are hidden before anything is looked up, so the choice of a finger ends even when
// the slot or the preview is not found. In that case the ring and designChanged stay untouched.
void MenuManager::SetRingToFinger(std::int32_t fingerId) {
    ShowHolderJewelComand(false);
    const std::string name = SlotPrefix() + "_" + std::to_string(fingerId);
    GameObject* slot = GameObject::Find(name);
    Jewel* jewel = slot != nullptr ? slot->GetComponent<Jewel>() : nullptr;
    GameObject* origin = GameObject::Find("RingInterface_Origin");
    const Jewel* preview = origin != nullptr ? origin->GetComponent<Jewel>() : nullptr;
    if (jewel == nullptr || preview == nullptr) {
        Debug::LogError("SetRingToFinger: no ring on '" + name + "' or 'RingInterface_Origin'");
        return;
    }
    jewel->SetJewel(preview->GetJewel());
    GlobalVariables::designChanged = true;
}

// The bar is moved before it is shown, so it does not appear at the place of the previously
// selected ring. Without an instance or a camera it keeps its present state.
void MenuManager::ShowJewelEditCommandHolder(GameObject* tempJewel) {
    const Camera* camera = EditorCamera();
    if (tempJewel == nullptr || camera == nullptr) {
        return;
    }
    SetJewelEditComandHolder(camera->WorldToScreenPoint(tempJewel->transform().position()));
    Show(jewelEditComandHolder, true);
}

void MenuManager::ShowStickerEditCommandHolder(GameObject* tmpSticker) {
    const Camera* camera = EditorCamera();
    if (tmpSticker == nullptr || camera == nullptr) {
        return;
    }
    SetStikerComandHolder(camera->WorldToScreenPoint(tmpSticker->transform().position()));
    // While the view is zoomed out the sticker bar is placed but kept hidden. The ring bar has no
    // such condition.
    Show(stickerEditComandHolder, !zoomedOut);
}

void MenuManager::SetJewelEditComandHolder(Vector3 screenPoint) {
    PlaceBar(jewelEditComandHolder.get(), screenPoint);
}

void MenuManager::SetStikerComandHolder(Vector3 screenPoint) {
    PlaceBar(stickerEditComandHolder.get(), screenPoint);
}

// Rotating and scaling last as long as their button is held: the press sets a shared flag and the
// release clears it, so each down handler needs its up handler wired too.
void MenuManager::RotateStickerClickDown() {
    GlobalVariables::stickerRotateMode = true;
}

void MenuManager::RotateStickerClickUp() {
    GlobalVariables::stickerRotateMode = false;
}

void MenuManager::ScaleStickerClickDown() {
    GlobalVariables::stickerScaleMode = true;
}

void MenuManager::ScaleStickerClickUp() {
    GlobalVariables::stickerScaleMode = false;
}

// Serves stickers and rhinestones alike, which is why the list to rebuild is chosen by mode at the
// end. The bar is hidden in any case, since what it pointed at is gone.
void MenuManager::RemoveSticker() {
    if (SC::stikerovanje) {
        SC::stikerovanje->RemoveStiker();
        GlobalVariables::designChanged = true;
    }
    Show(stickerEditComandHolder, false);
    if (ScrollManager* lists = SC::scrollManger.get()) {
        // The list shows this category already and would keep its cards: forget it, so the
        // cards are built again.
        lists->lastRefreshed.clear();
        // Any mode other than Sticker rebuilds the rhinestone list.
        if (GlobalVariables::nailMode == NailMode::Sticker) {
            lists->RefreshStickers();
        } else {
            lists->RefreshRhinestones();
        }
    }
}

// Unlike removal, copying leaves the edit bar and the item list as they are.
void MenuManager::CopySticker() {
    if (SC::stikerovanje) {
        SC::stikerovanje->CopyStiker();
        GlobalVariables::designChanged = true;
    }
}

// The bar is hidden even when there is no SC::jewelovanje to remove the ring through.
void MenuManager::RemoveJewel() {
    if (SC::jewelovanje) {
        SC::jewelovanje->RemoveJewel();
        GlobalVariables::designChanged = true;
    }
    Show(jewelEditComandHolder, false);
}
