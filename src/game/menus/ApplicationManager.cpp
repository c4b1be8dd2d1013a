/*
 * Switches the design scene between its nine editing modes. Registered methods, the number keys
 * and the first Update all lead to a SetCategory method, which sets the mode name, runs a data
 * step and then an interface step. Data steps set the sticker touch flag and, in some modes,
 * refill the shared item list; interface steps handle camera, tabs and controls. Each interface
 * step ends in ShowModePanels, which reads GlobalVariables::nailMode, so the mode has to be set
 * before it. Managers found through SC may be absent, and the part that needs them is then
 * skipped.
 */
#include "game/menus/ApplicationManager.h"

#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/decorations/StickerScaleRotate.h"
#include "game/decorations/Stikerovanje.h"
#include "game/hand/AnimationSaka.h"
#include "game/menus/DesignPanels.h"
#include "game/menus/MenuManager.h"
#include "game/menus/ModeManager.h"
#include "game/menus/ScrollManager.h"
#include "game/painting/Farbanje.h"
#include "game/painting/FarbanjeManager.h"
#include "game/painting/PatternStencilCreator.h"
#include "game/storage/Parser.h"
#include "platform/anim/Animator.h"
#include "platform/log/Debug.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using NailMode = GlobalEnum::NailMode;

namespace {

// Icons on the mode bar: plum on white, white on the accent fill of the open mode.
constexpr Color kIconColor{0.2902f, 0.1373f, 0.2510f, 1.0f};
constexpr Color kOpenIconColor{1.0f, 1.0f, 1.0f, 1.0f};

// The flag is static and outlives a mode, so each data step sets it: true for rhinestones and
// stickers, false for the rest.
void StickerTouches(bool on) {
    Stikerovanje::isInStikerovanjeMode = on;
}

// An unassigned tab is ignored, so the interface steps can set both tabs of a pair without checks.
void Tab(const ObjectRef<Animator>& tab, bool open) {
    if (Animator* animator = tab.get()) {
        animator->SetBool("isOpen", open);
    }
}

// The camera's target without a zoom.
void Target(std::int32_t index) {
    if (AnimationSaka* camera = GlobalVariables::GetAnimationSaka()) {
        camera->SetTarget(index);
    } else {
        Debug::LogError("ApplicationManager: no camera component");
    }
}

void Zoom(std::int32_t index) {
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->Zoom(index);
    }
}

// Takes no index: it relies on Target having been called just before.
void ZoomOnTarget() {
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->ZoomOnTarget();
    }
}

// A stored -1 means no finger has been pressed yet, and view 2 is used; a stored 4 is returned as
// 4.
std::int32_t LastFinger() {
    const std::int32_t last = ParserPlacement::lastPrstPresed;
    return last == -1 ? 2 : last;
}

// Null is logged as a warning only. Callers set ModeManager::mode before asking, so the mode name
// changes even without a list.
ScrollManager* Lists() {
    ScrollManager* lists = SC::scrollManger.get();
    if (lists == nullptr) {
        Debug::LogWarning("ApplicationManager: the scene has no item list");
    }
    return lists;
}

void ResetMeshePatterns() {
    if (PatternStencilCreator* stencil = SC::patternStencilCreator.get()) {
        stencil->ResetMeshePatterns();
    }
}

// Ombre calls this with false and Stencil with true. The sliders and buttons are separate
// references, and each may be unassigned.
void ShowStencilControls(bool show) {
    const PatternStencilCreator* stencil = SC::patternStencilCreator.get();
    if (stencil == nullptr) {
        return;
    }
    for (Slider* slider : {stencil->sliderH.get(), stencil->sliderV.get()}) {
        if (slider != nullptr) {
            slider->gameObject().SetActive(show);
        }
    }
    for (GameObject* button : {stencil->btnScale.get(), stencil->btnVertical.get()}) {
        if (button != nullptr) {
            button->SetActive(show);
        }
    }
}

// Both children are optional: a button without "Selected" still gets its icon recoloured, and one
// without an icon still gets its marker.
void Highlight(GameObject& button, bool open) {
    if (Transform* selected = button.transform().Find("Selected")) {
        selected->gameObject().SetActive(open);
    }
    Transform* icon = button.transform().Find("Icon");
    if (Text* text = icon != nullptr ? icon->gameObject().GetComponent<Text>() : nullptr) {
        text->color = open ? kOpenIconColor : kIconColor;
    }
}

} // namespace

// Keys 1 to 9 pick the modes in the mode bar's order, as its buttons do.
void ApplicationManager::PickModeByKey() {
    for (int k = 1; k <= 9; ++k) {
        // Adding k to '0' gives the digit's character: k = 3 tests '3' and picks the mode with
        // value 2. If several keys go down in one frame, the lowest digit wins.
        if (Input::GetKeyDown('0' + k)) {
            SetCategory(static_cast<GlobalEnum::NailMode>(k - 1));
            return;
        }
    }
}

void ApplicationManager::Update() {
    // Keys are read from the second Update on; the first one enters the starting mode instead.
    if (entered_) {
        PickModeByKey();
        return;
    }
    // The game may already be in a mode (a new design, a command line, a development key):
    // enter it fully once every component of the scene has started (the camera's finger views
    // need the model's nail shape).
    entered_ = true;
    // Tells SetCategoryStencil that this is the first entry. nailMode already holds the starting
    // mode, so without the flag a scene that opens in Stencil would never fill its list.
    entering_ = true;
    SetCategory(GlobalVariables::nailMode);
    entering_ = false;
}

// Every case returns, so the error after the switch is reached only by a value that has no case,
// such as a bad number cast to the enum.
void ApplicationManager::SetCategory(NailMode mode) {
    switch (mode) {
    case NailMode::SkinColor:
        SetCategorySkinColor();
        return;
    case NailMode::NailShape:
        SetCategoryNailShape();
        return;
    case NailMode::Ombre:
        SetCategoryOmbre();
        return;
    case NailMode::Stencil:
        SetCategoryStencil();
        return;
    case NailMode::Brush:
        SetCategoryBrush();
        return;
    case NailMode::Jewling:
        SetCategoryJewling();
        return;
    case NailMode::Sticker:
        SetCategorySticker();
        return;
    case NailMode::Ring:
        SetCategoryRing();
        return;
    case NailMode::Tattoo:
        SetCategoryTattoo();
        return;
    }
    Debug::LogError("SetCategory: no editing mode " +
                    std::to_string(static_cast<std::int32_t>(mode)));
}

// ---------------------------------------------------------------- the nine modes

void ApplicationManager::SetCategorySkinColor() {
    GlobalVariables::SetNailMode("SkinColor");
    SetDataSkinColor();
    SetInterfaceSkinColor();
}

void ApplicationManager::SetCategoryNailShape() {
    GlobalVariables::SetNailMode("NailShape");
    SetDataNailShape();
    SetInterfaceNailShape();
}

void ApplicationManager::SetCategoryOmbre() {
    GlobalVariables::SetNailMode("Ombre");
    SetDataOmbre();
    SetInterfaceOmbre();
}

void ApplicationManager::SetCategoryStencil() {
    // Entering it again only re-runs the interface: the list stays as it is.
    if (GlobalVariables::nailMode != NailMode::Stencil || entering_) {
        // The check above has to read nailMode before this call changes it, or each entry would
        // look like a repeated one.
        GlobalVariables::SetNailMode("Stencil");
        SetDataStencil();
    }
    SetInterfaceStencil();
}

void ApplicationManager::SetCategoryBrush() {
    GlobalVariables::SetNailMode("Brush");
    SetDataBrush();
    SetInterfaceBrush();
}

// The data step comes first, so the rhinestone list is placed by the previous mode.
void ApplicationManager::SetCategoryJewling() {
    SetDataJewling();
    GlobalVariables::SetNailMode("Jewling");
    SetInterfaceJewling();
}

void ApplicationManager::SetCategorySticker() {
    // This data step only switches sticker touches on and refills no list, so running it before
    // the mode change affects nothing but that flag.
    SetDataSticker();
    GlobalVariables::SetNailMode("Sticker");
    SetInterfaceSticker();
}

void ApplicationManager::SetCategoryRing() {
    GlobalVariables::SetNailMode("Ring");
    SetDataRing();
    SetInterfaceRing();
}

void ApplicationManager::SetCategoryTattoo() {
    GlobalVariables::SetNailMode("Tattoo");
    SetDataTattoo();
    SetInterfaceTattoo();
}

// ---------------------------------------------------------------- data steps

void ApplicationManager::SetDataSkinColor() {
    StickerTouches(false);
}

void ApplicationManager::SetDataNailShape() {
    StickerTouches(false);
}

void ApplicationManager::SetDataOmbre() {
    StickerTouches(false);
    ModeManager::mode = "PATERNS";
    if (ScrollManager* lists = Lists()) {
        lists->RefreshPatterns();
    }
}

void ApplicationManager::SetDataStencil() {
    StickerTouches(false);
    ModeManager::mode = "STENCIL";
    if (ScrollManager* lists = Lists()) {
        lists->RefreshStencil();
    }
}

void ApplicationManager::SetDataBrush() {
    StickerTouches(false);
    // Despite its name, the flag is false until the brush has been opened once; SetInterfaceBrush
    // then sets it. The first entry therefore fills the polish list, and later ones close the
    // scroll instead. The data step has to run before the interface step, or the first entry would
    // already count as a later one.
    if (isFirstTimeBrush) {
        if (MenuManager* menu = SC::menuManager.get()) {
            menu->CloseScroll();
        }
    } else {
        ModeManager::mode = ModeManager::kPolishes;
        if (ScrollManager* lists = Lists()) {
            lists->RefreshPolishes();
        }
    }
}

void ApplicationManager::SetDataJewling() {
    StickerTouches(true);
    ModeManager::mode = "CIRKONI";
    if (ScrollManager* lists = Lists()) {
        lists->RefreshRhinestones();
    }
}

// Sets neither ModeManager::mode nor the list, so both stay as the previous mode left them.
void ApplicationManager::SetDataSticker() {
    StickerTouches(true);
}

void ApplicationManager::SetDataRing() {
    StickerTouches(false);
}

void ApplicationManager::SetDataTattoo() {
    StickerTouches(false);
    ModeManager::mode = "TATTOO";
    if (ScrollManager* lists = Lists()) {
        lists->RefreshTattoo();
    }
}

// ---------------------------------------------------------------- interface steps

void ApplicationManager::SetInterfaceSkinColor() {
    Target(0);
    Zoom(0);
    ShowModePanels();
}

void ApplicationManager::SetInterfaceNailShape() {
    Target(0);
    Zoom(0);
    ShowModePanels();
}

void ApplicationManager::SetInterfaceOmbre() {
    // Shows the polish bottle object before the camera is aimed; a scene without the manager goes
    // straight on.
    if (FarbanjeManager* polish = SC::farbanjeManager.get()) {
        polish->ShowBocica();
    }
    // Aim at the finger first, since the zoom that follows works on the current target.
    Target(LastFinger());
    ZoomOnTarget();
    Tab(btnCategoryOmbre, true);
    Tab(btnCategoryStencil, false);
    // Clears what Stencil mode may have left behind: its sliders and buttons, and the patterns on
    // the meshes.
    ShowStencilControls(false);
    ResetMeshePatterns();
    ShowModePanels();
}

void ApplicationManager::SetInterfaceStencil() {
    Target(LastFinger());
    ZoomOnTarget();
    // Read after Target above, so the stencil is given the finger just aimed at: 2 if none was
    // pressed. The stencil object comes from the painter here, while the helpers use
    // SC::patternStencilCreator.
    const AnimationSaka* camera = GlobalVariables::GetAnimationSaka();
    PatternStencilCreator* stencil = SC::farbanje ? SC::farbanje->stencil.get() : nullptr;
    if (stencil != nullptr && camera != nullptr) {
        stencil->SetTempNokat(camera->Target());
    }
    Tab(btnCategoryOmbre, false);
    Tab(btnCategoryStencil, true);
    ShowStencilControls(true);
    ShowModePanels();
}

void ApplicationManager::SetInterfaceBrush() {
    ResetMeshePatterns();
    // The flag is set before the click is invoked, so a handler that leads back into this mode
    // cannot click again. It is also set when the button is missing, so the click is not tried on
    // later entries.
    if (!isFirstTimeBrush) {
        isFirstTimeBrush = true;
        // The medium brush button's own click selects the brush and highlights it.
        Button* medium = btnMediumBrush ? btnMediumBrush->GetComponent<Button>() : nullptr;
        if (medium != nullptr) {
            medium->onClick.Invoke();
        }
    }
    Target(LastFinger());
    ZoomOnTarget();
    Tab(btnCategoryStencil, false);
    ShowModePanels();
}

void ApplicationManager::SetInterfaceJewling() {
    ResetMeshePatterns();
    // The menu manager picks the last finger itself here, in place of the Target and ZoomOnTarget
    // pair used by other finger modes.
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->ZoomInLastPrst();
    }
    // Rhinestones and stickers share a pair of tabs, so opening one closes the other. Ombre with
    // Stencil and Ring with Tattoo work the same way.
    Tab(btnCategoryJeweling, true);
    Tab(btnCategorySticker, false);
    // The same slider component serves rhinestones and stickers; each mode switches it to its own
    // setting on entry.
    if (StickerScaleRotate* sliders = SC::stickerScaleRotate.get()) {
        sliders->SetCirkonSlide();
    }
    ShowModePanels();
}

// Makes no camera call of its own, so switching over from rhinestones keeps the view on the same
// finger.
void ApplicationManager::SetInterfaceSticker() {
    Tab(btnCategoryJeweling, false);
    Tab(btnCategorySticker, true);
    if (StickerScaleRotate* sliders = SC::stickerScaleRotate.get()) {
        sliders->SetStikerSlide();
    }
    ShowModePanels();
}

void ApplicationManager::SetInterfaceRing() {
    Target(0);
    Zoom(0);
    Tab(btnCategoryRing, true);
    Tab(btnCategoryTattoo, false);
    ShowModePanels();
}

void ApplicationManager::SetInterfaceTattoo() {
    // The foot's tattoo lies on its side, which view 6 shows.
    if (GlobalVariables::isModelNail) {
        Target(0);
        Zoom(0);
    } else {
        Target(6);
        ZoomOnTarget();
    }
    Tab(btnCategoryRing, false);
    Tab(btnCategoryTattoo, true);
    ShowModePanels();
}

void ApplicationManager::ShowModePanels() {
    if (DesignPanels* panels = designPanels.get()) {
        panels->OpenForMode();
    }
    // The mode's enum value is the index of its button, so modeButtons must be filled in enum
    // order: value 2 highlights the third button. All other buttons are set back in the same pass,
    // empty slots are skipped, and a value beyond the list highlights none.
    const auto open = static_cast<std::size_t>(GlobalVariables::nailMode);
    for (std::size_t i = 0; i < modeButtons.size(); ++i) {
        if (GameObject* button = modeButtons[i].get()) {
            Highlight(*button, i == open);
        }
    }
}

// Empty entries in the list are skipped, so slots may be left unassigned.
void ApplicationManager::SetActiveUndoBtns(bool flag) {
    for (const ObjectRef<GameObject>& button : listUndoBtn) {
        if (button) {
            button->SetActive(flag);
        }
    }
}

// isFirstTimeBrush is listed too, so a value set through the visitor decides whether the first
// brush entry fills the polish list. entered_ and entering_ are run state and are left out.
void ApplicationManager::Fields(FieldVisitor& visitor) {
    visitor.Field("btnCategoryOmbre", btnCategoryOmbre);
    visitor.Field("btnCategoryStencil", btnCategoryStencil);
    visitor.Field("btnCategoryJeweling", btnCategoryJeweling);
    visitor.Field("btnCategorySticker", btnCategorySticker);
    visitor.Field("btnCategoryTattoo", btnCategoryTattoo);
    visitor.Field("btnCategoryRing", btnCategoryRing);
    visitor.Field("btnMediumBrush", btnMediumBrush);
    visitor.Field("joyPad", joyPad);
    visitor.Field("designPanels", designPanels);
    visitor.Field("modeButtons", modeButtons);
    visitor.Field("listUndoBtn", listUndoBtn);
    visitor.Field("isFirstTimeBrush", isFirstTimeBrush);
}

// These can be called by their text names. SetCategory is not among them: by name, a mode is
// picked through its own method, and the enum version serves the keys and the first Update.
void ApplicationManager::RegisterMethods(MethodRegistry<ApplicationManager>& r) {
    r.Method("SetCategorySkinColor", &ApplicationManager::SetCategorySkinColor);
    r.Method("SetCategoryNailShape", &ApplicationManager::SetCategoryNailShape);
    r.Method("SetCategoryOmbre", &ApplicationManager::SetCategoryOmbre);
    r.Method("SetCategoryStencil", &ApplicationManager::SetCategoryStencil);
    r.Method("SetCategoryBrush", &ApplicationManager::SetCategoryBrush);
    r.Method("SetCategoryJewling", &ApplicationManager::SetCategoryJewling);
    r.Method("SetCategorySticker", &ApplicationManager::SetCategorySticker);
    r.Method("SetCategoryRing", &ApplicationManager::SetCategoryRing);
    r.Method("SetCategoryTattoo", &ApplicationManager::SetCategoryTattoo);
    r.Method("SetActiveUndoBtns", &ApplicationManager::SetActiveUndoBtns);
    r.Method("ShowAdNext", &ApplicationManager::ShowAdNext);
    r.Method("ShowAdBack", &ApplicationManager::ShowAdBack);
    r.Method("ShowAdBetweenScenes", &ApplicationManager::ShowAdBetweenScenes);
}

// The text tells Parser::ShowAd which place asks, just as SakaBase passes "Save" after a complete
// save.
void ApplicationManager::ShowAdNext() {
    Parser::ShowAd("Next");
}

void ApplicationManager::ShowAdBack() {
    Parser::ShowAd("Back");
}

void ApplicationManager::ShowAdBetweenScenes() {
    Parser::ShowAd("Scene");
}
