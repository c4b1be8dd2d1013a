// What a tap on a card does: the record goes to the nail, the hand or the placement tools.

#include "game/menus/ScrollItem.h"

#include "game/core/CirkonItem.h"
#include "game/core/GlobalVariables.h"
#include "game/core/JewelItem.h"
#include "game/core/LakItem.h"
#include "game/core/ParserPlacement.h"
#include "game/core/PaternItem.h"
#include "game/core/SC.h"
#include "game/core/StencilItem.h"
#include "game/core/StikerItem.h"
#include "game/core/TattooItem.h"
#include "game/decorations/Cirkon.h"
#include "game/decorations/Jewel.h"
#include "game/decorations/Stiker.h"
#include "game/decorations/StikerManager.h"
#include "game/hand/AnimationSaka.h"
#include "game/menus/MenuManager.h"
#include "game/menus/ScrollManager.h"
#include "game/menus/SoundManager.h"
#include "game/painting/Farbanje.h"
#include "game/painting/FarbanjeManager.h"
#include "game/painting/PatternStencilCreator.h"
#include "game/painting/TattooCreator.h"
#include "platform/log/Debug.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

namespace {

using Mode = GlobalEnum::NailMode;

// Turns the camera to the finger tapped last (the middle one before any tap), without a zoom.
void TargetLastFinger() {
    // -1 means no finger has been tapped yet; index 2 then stands in for it.
    const std::int32_t last = ParserPlacement::lastPrstPresed;
    if (AnimationSaka* camera = GlobalVariables::GetAnimationSaka()) {
        camera->SetTarget(last == -1 ? 2 : last);
    }
}

// The pattern indicator's picture of the colouring panel.
Image* IndicatorImage() {
    // Each step may be missing, and the result is then null; the polish and stencil taps skip the
    // indicator in that case and carry on.
    const PatternStencilCreator* stencil = SC::patternStencilCreator.get();
    const GameObject* indicator = stencil != nullptr ? stencil->patternIndicator.get() : nullptr;
    const Transform* node =
        indicator != nullptr ? indicator->transform().Find("Mask/Image") : nullptr;
    return node != nullptr ? node->gameObject().GetComponent<Image>() : nullptr;
}

// Finds an object by name and returns its component of type T. The one warning covers both a
// missing object and an object without the component; callers only need to test for null.
template <class T>
T* SceneComponent(std::string_view name) {
    GameObject* object = GameObject::Find(name);
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        Debug::LogWarning("ScrollItem: the scene has no " + std::string(name));
    }
    return component;
}

} // namespace

// Runs the handler of whichever record is set, then decides from the mode what happens to the
// list. The handlers dereference or pass on their own record, so the tests here are what
// guarantees that it exists.
void ScrollItem::OnScrollItemClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->ClickAudio();
    }
    if (currentLak) {
        ClickedOnLak();
    }
    if (currentPattern) {
        ClickedOnPattern();
    }
    if (currentRing) {
        ClickedOnRing();
    }
    if (currentSticker) {
        ClickedOnSticker();
    }
    if (currentCirkon) {
        ClickedOnCirkon();
    }
    if (currentStencil) {
        ClickedOnStencil();
    }
    if (currentTattoo) {
        ClickedOnTattoo();
    }
    // Read after the handlers, so a mode changed by one of them counts, and kept in a local, so
    // closing the list cannot change which branch runs below.
    const Mode mode = GlobalVariables::nailMode;
    // Ombre patterns are picked one after another: the list stays.
    if (mode == Mode::Ombre && !currentLak) {
        return;
    }
    // The list is closed before RefreshPatterns, so that closing doesn't undo the refreshed
    // pattern list.
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->CloseScroll();
    }
    if (mode == Mode::Ombre) {
        // Rebuilds the list, this card included, so nothing of it is used after this.
        if (ScrollManager* lists = SC::scrollManger.get()) {
            lists->RefreshPatterns();
        }
    } else if ((mode == Mode::Brush || mode == Mode::Stencil) && SC::farbanjeManager) {
        // The painting lists slide the big bottle away while they are open.
        SC::farbanjeManager->ShowBocica();
    }
}

// Needs currentLak to be set. Gives the polish manager the bottle's look first and its colour
// second, then carries the colour over to the pattern indicator.
void ScrollItem::ClickedOnLak() {
    FarbanjeManager* polish = SC::farbanjeManager.get();
    if (polish == nullptr) {
        Debug::LogWarning("ScrollItem: no polish manager in this scene");
        return;
    }
    // Each material may be null when the card's bottle model lacks that part.
    polish->ChangeMeshBocica(*currentLak, BottleMaterial("AmberlynLak"),
                             BottleMaterial("AmberlynStaklo"), BottleMaterial("poklopac"));
    // A polish without a type is passed on as an empty string.
    polish->ChangeColor(currentLak->mainColor, currentLak->type.value_or(""));
    if (Image* indicator = IndicatorImage()) {
        indicator->color = currentLak->mainColor;
        // The painter gets its own copy of the indicator's sprite, so a later change of the
        // indicator doesn't reach it. Without a sprite the painter's pattern is left as it was.
        if (indicator->sprite && SC::farbanje) {
            SC::farbanje->SetPatternSprite(std::make_shared<Sprite>(*indicator->sprite));
        }
    }
}

// Looks everything up before changing anything: when the card, its image, the menu or the tip cell
// is missing, it warns and the top card keeps its old picture and record.
void ScrollItem::ShowTopPattern(Color color) {
    GameObject* top = GameObject::Find("TopPattern_0");
    // The list item sits on the parent of "TopPattern_0", while the picture lies below that
    // object.
    Transform* holder = top != nullptr ? top->transform().parent() : nullptr;
    ScrollItem* card =
        holder != nullptr ? holder->gameObject().GetComponent<ScrollItem>() : nullptr;
    const Transform* node = top != nullptr ? top->transform().Find("Mask/Image") : nullptr;
    Image* image = node != nullptr ? node->gameObject().GetComponent<Image>() : nullptr;
    const MenuManager* menu = SC::menuManager.get();
    if (card == nullptr || image == nullptr || menu == nullptr) {
        Debug::LogWarning("No top pattern card \"TopPattern_0\" with a list item and Mask/Image");
        return;
    }
    auto tip = std::make_shared<PaternItem>();
    tip->idPatern = "TopPattern_0";
    tip->texOffsetX = kTipCellX;
    tip->texOffsetY = kTipCellY;
    tip->mainColor = color;
    // PatternCell puts (3, 1) at 3 * 4 + 1 = 13 in a list of 16. A list of 9 has side 3, which
    // gives 3 * 3 + 1 = 10, past the end, so there is no cell.
    const std::optional<std::size_t> cell =
        PatternCell(kTipCellX, kTipCellY, menu->listOfPatterns.size());
    if (!cell) {
        Debug::LogWarning("The pattern thumbnails lack the tip cell");
        return;
    }
    // The picture and the record change together, so a later tap on the top card applies the
    // colour it shows.
    image->sprite = menu->listOfPatterns[*cell];
    image->color = color;
    card->currentPattern = std::move(tip);
}

// When zoomed out, the camera gets its target before ZoomOnTarget is called, so the zoom goes to
// the finger tapped last. This happens even if there is no polish manager to take the pattern.
void ScrollItem::ClickedOnPattern() {
    if (ParserPlacement::isZoomOut) {
        TargetLastFinger();
        if (MenuManager* menu = SC::menuManager.get()) {
            menu->ZoomOnTarget();
        }
    }
    FarbanjeManager* polish = SC::farbanjeManager.get();
    if (polish == nullptr) {
        return;
    }
    // Change-place button 3 is the top of the nail: the tip pattern in this card's colour.
    if (ParserPlacement::lastCirkonPresed == 3) {
        // The top card is filled before SetPatern is given its name, so the manager finds the new
        // colour there and not the one of an earlier tap.
        if (currentPattern) {
            ShowTopPattern(currentPattern->mainColor);
        }
        polish->SetPatern("TopPattern_0");
    } else if (Transform* view = transform().Find("Pattern")) {
        polish->SetPatern(&view->gameObject());
    }
}

// The ring is handed to the preview before Place is called. A scene without the preview logs a
// warning and Place is still called.
void ScrollItem::ClickedOnRing() {
    if (auto* preview = SceneComponent<Jewel>("RingInterface_Origin")) {
        preview->SetJewel(currentRing);
    }
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->Place();
    }
}

// The record passes through the scene's origin sticker: it is set there, then read back and given
// to the sticker manager. Without the origin nothing is added and the camera stays where it is.
void ScrollItem::ClickedOnSticker() {
    auto* origin = SceneComponent<Stiker>("StikerInterface_Origin");
    if (origin == nullptr) {
        return;
    }
    origin->SetStiker(currentSticker);
    // Turned before the sticker is added. Unlike a pattern tap, this one doesn't ask the menu to
    // zoom.
    if (ParserPlacement::isZoomOut) {
        TargetLastFinger();
    }
    const std::shared_ptr<StikerItem> record = origin->GetDataItem();
    if (SC::stikerManager && record) {
        SC::stikerManager->AddSticker(*record);
    }
}

// Follows the same path as ClickedOnSticker with the rhinestone origin; a change to the order of
// steps in one usually belongs in the other.
void ScrollItem::ClickedOnCirkon() {
    auto* origin = SceneComponent<Cirkon>("Rhinestone_Origin");
    if (origin == nullptr) {
        return;
    }
    origin->SetCirkon(currentCirkon);
    if (ParserPlacement::isZoomOut) {
        TargetLastFinger();
    }
    // Null when the origin holds no record; nothing is added then.
    const std::shared_ptr<CirkonItem> record = origin->GetDataItem();
    if (SC::stikerManager && record) {
        SC::stikerManager->AddCirkon(*record);
    }
}

// Uses the picture the card shows, not the fields of its record, so the card's "Stencil" view must
// have been filled before the tap.
void ScrollItem::ClickedOnStencil() {
    const std::optional<Sprite> sprite = ImageSprite("Stencil/Mask/Image");
    if (Image* indicator = IndicatorImage()) {
        // A card without a picture empties the indicator too, whereas the painter below is only
        // given a sprite that exists.
        indicator->sprite = sprite;
        // The colour comes from the same image as the sprite, so the indicator matches the card.
        if (const Transform* node = transform().Find("Stencil/Mask/Image")) {
            if (const auto* image = node->gameObject().GetComponent<Image>()) {
                indicator->color = image->color;
            }
        }
    }
    if (ParserPlacement::isZoomOut) {
        TargetLastFinger();
    }
    if (sprite && SC::farbanje) {
        SC::farbanje->SetPatternSprite(std::make_shared<Sprite>(*sprite));
    }
}

// Needs currentTattoo to be set, as it is dereferenced here; OnScrollItemClick tests it before the
// call.
void ScrollItem::ClickedOnTattoo() {
    if (TattooCreator* tattoo = SC::tattooCreator.get()) {
        tattoo->SetTattooItem(*currentTattoo);
    } else {
        Debug::LogWarning("ScrollItem: no tattoo component in this scene");
    }
}
