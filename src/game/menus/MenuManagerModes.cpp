// The menu manager's editor tools: the list categories of the colouring panel, the colouring
// panel itself, the skin colour and the nail shape.
#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/decorations/StikerManager.h"
#include "game/decorations/Stikerovanje.h"
#include "game/hand/SakaBase.h"
#include "game/menus/ApplicationManager.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/ModeManager.h"
#include "game/menus/PopUpManager.h"
#include "game/painting/FarbanjeManager.h"
#include "platform/anim/Animator.h"
#include "platform/log/Debug.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"

namespace {

// Without a polish manager there is no bottle to show or hide, and the call does nothing.
void ShowBottle(bool show) {
    if (FarbanjeManager* polish = SC::farbanjeManager.get()) {
        show ? polish->ShowBocica() : polish->HideBocica();
    }
}

// The model's component: the hand's is on its skin, the foot's on the skin beside its look
// point.
SakaBase* SkinModel() {
    GameObject* model = ParserPlacement::getSakaObject(0);
    // The hand's object is used as it is. For the foot the search goes up to the parent and down
    // to its child "Mesh", and a missing step turns the model into null, which ends in the error
    // below.
    if (model != nullptr && !GlobalVariables::isModelNail) {
        Transform* parent = model->transform().parent();
        Transform* mesh = parent != nullptr ? parent->Find("Mesh") : nullptr;
        model = mesh != nullptr ? &mesh->gameObject() : nullptr;
    }
    SakaBase* saka = model != nullptr ? model->GetComponent<SakaBase>() : nullptr;
    if (saka == nullptr) {
        Debug::LogError("SetSkinColor: no hand or foot component");
    }
    return saka;
}

} // namespace

// Choosing the category that is already current returns at once, without zooming or moving a
// panel. A caller that needs the whole setup again must clear currentCategory first, as
// ShowColoringPanel does.
void MenuManager::SelectCategory(const std::string& cat) {
    if (currentCategory == cat) {
        return;
    }
    if (ApplicationManager* application = SC::applicationManager.get()) {
        application->SetActiveUndoBtns(false);
    }
    // Cleared for every new category and set again only for rhinestones and stickers, so leaving
    // those two always ends the sticker mode.
    Stikerovanje::isInStikerovanjeMode = false;
    Animator* brushes = brushesAnimator.get();
    // The brush panel's animator is optional; a scene without one still changes category.
    const auto brushPanel = [brushes](bool open) {
        if (brushes != nullptr) {
            brushes->SetBool("IsOpen", open);
        }
    };
    if (cat == "CIRKONI" || cat == "STICKERS") {
        Stikerovanje::isInStikerovanjeMode = true;
        brushPanel(false);
        ShowBottle(false);
    } else if (cat == ModeManager::kRings) {
        // Rings go on whole fingers, so this category uses view 0, the whole model, while the
        // polishes use view 2.
        Zoom(0);
        brushPanel(false);
        ShowBottle(false);
    } else if (cat == ModeManager::kPolishes) {
        Zoom(2);
        brushPanel(true);
        ShowBottle(true);
    }
    // Reached for an unlisted category as well: it keeps the zoom, the brush panel and the bottle
    // as they were but is still recorded as the current one.
    currentCategory = cat;
    ModeManager::mode = cat;
}

void MenuManager::ShowColoringPanel() {
    ModeManager::Restart();
    GlobalVariables::isInEditMode = true;
    ShowMenu(coloringMenu.get());
    SetBrushSize(currentBrushClicked.get());
    // The polishes may still be the current category from an earlier visit. Without this line
    // SelectCategory would then return early and leave the zoom, the brush panel and the bottle
    // unset.
    currentCategory.clear();
    SelectCategory(ModeManager::kPolishes);
}

// The design counts as changed only when a model component was found to take the colour.
void MenuManager::SetSkinColor(std::int32_t id) {
    if (SakaBase* saka = SkinModel()) {
        saka->SetBojaKoze(id);
        GlobalVariables::designChanged = true;
    }
}

void MenuManager::SetNailShape(const std::string& id) {
    // Stored before the check for decorations, because ChangeTypeOfNail takes no argument and may
    // run only later, when the player accepts the pop-up.
    typeOfNail = id;
    // A shape change removes every sticker and rhinestone, so it needs the player's consent;
    // the pop-up's OK runs ChangeTypeOfNail. Without a pop-up the decorations stay.
    if (SC::stikerManager && SC::stikerManager->HaveCirkonStiker()) {
        if (PopUpManager* popUp = SC::popUpManager.get()) {
            popUp->ShowMessageChangeNail();
        } else {
            Debug::LogWarning("SetNailShape: no pop-up to confirm removing the decorations");
        }
        return;
    }
    ChangeTypeOfNail();
}

void MenuManager::ChangeTypeOfNail() {
    // Looks on the model object itself, without the step to "Mesh" that SkinModel makes for the
    // foot, so a model whose component sits elsewhere stops at the warning with its decorations
    // intact.
    GameObject* model = ParserPlacement::getSakaObject(0);
    SakaBase* saka = model != nullptr ? model->GetComponent<SakaBase>() : nullptr;
    if (saka == nullptr) {
        Debug::LogWarning("ChangeTypeOfNail: this model has no nail shapes to change");
        return;
    }
    // The decorations go before the nails change, so none is refitted to a shape it leaves.
    const bool sameShape = SakaBase::sakaItem && SakaBase::sakaItem->noktiShape == typeOfNail;
    // Choosing the shape already worn keeps the stickers and rhinestones. With no sakaItem set the
    // shape counts as different, and they are cleared.
    if (!sameShape && SC::stikerManager) {
        SC::stikerManager->ClearAll();
    }
    // SetShape reports whether it took the shape, and only then is the design marked as changed.
    if (saka->SetShape(typeOfNail)) {
        GlobalVariables::designChanged = true;
    }
}

// Keeps one button marked open at a time by closing the previous one before the new one opens.
// Pressing the same button again closes and reopens it, so it stays open; null only closes the
// previous one and leaves none current.
void MenuManager::OpenCloseChangePlaceBtns(GameObject* tmpObj) {
    const auto mark = [](GameObject* button, bool open) {
        if (Animator* animator = button != nullptr ? button->GetComponent<Animator>() : nullptr) {
            animator->SetBool("IsOpen", open);
        }
    };
    mark(currentChangePlaceBtn.get(), false);
    currentChangePlaceBtn = tmpObj;
    if (tmpObj == nullptr) {
        return;
    }
    mark(tmpObj, true);
    // The button's object name is what gets passed on, so renaming the button in the scene changes
    // the value recorded here.
    ParserPlacement::SetLastCirkonPresed(tmpObj->name);
}

// The strings are the names under which the visitor meets these members, so they have to stay in
// step with its data even when a member is renamed.
void MenuManager::ModeFields(FieldVisitor& visitor) {
    visitor.Field("coloringMenu", coloringMenu);
    visitor.Field("brushesAnimator", brushesAnimator);
    visitor.Field("currentBrushClicked", currentBrushClicked);
}

// Methods are registered under a text name. An action wired to such a name depends on the string,
// not on the C++ identifier.
void MenuManager::RegisterModeMethods(MethodRegistry<MenuManager>& r) {
    r.Method("SelectCategory", &MenuManager::SelectCategory);
    r.Method("ShowColoringPanel", &MenuManager::ShowColoringPanel);
    r.Method("SetBrushSize", &MenuManager::SetBrushSize);
    r.Method("SetSkinColor", &MenuManager::SetSkinColor);
    r.Method("SetNailShape", &MenuManager::SetNailShape);
    r.Method("ChangeTypeOfNail", &MenuManager::ChangeTypeOfNail);
    r.Method("OpenCloseChangePlaceBtns", &MenuManager::OpenCloseChangePlaceBtns);
}
