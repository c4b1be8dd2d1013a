/*
 * Sets up the menus and carries the zoom state that the rest of the interface follows. Awake loads
 * the saved data, fills the shared SC slots from the scene's script holder and loads the sticker
 * and pattern sprites. The zoom commands end in Zoom(index), which stores zoomedOut, switches the
 * button groups and sends the camera to its target. Other classes reach this one through
 * SC::menuManager, so code that uses that slot has to allow for null until Awake has run.
 */
#include "game/menus/MenuManager.h"

#include "game/core/GlobalEnum.h"
#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/decorations/Jewelovanje.h"
#include "game/decorations/StickerScaleRotate.h"
#include "game/decorations/StikerManager.h"
#include "game/decorations/Stikerovanje.h"
#include "game/hand/AnimationSaka.h"
#include "game/menus/ApplicationManager.h"
#include "game/menus/FadeToggle.h"
#include "game/menus/ModeManager.h"
#include "game/menus/PopUpManager.h"
#include "game/menus/ScrollManager.h"
#include "game/painting/Farbanje.h"
#include "game/painting/FarbanjeManager.h"
#include "game/painting/PatternStencilCreator.h"
#include "game/painting/TattooCreator.h"
#include "game/storage/Parser.h"
#include "game/text/LanguagePicker.h"
#include "platform/anim/Animation.h"
#include "platform/log/Debug.h"
#include "platform/render/ResourceTextures.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::string_view kStickerAtlas = "Texture/Stickers/StickerAtlas";
constexpr int kPatternSheets = 4;

// The thumbnails "PatternThumb_<k>" of the pattern sheets in the order of k.
std::vector<Sprite> PatternThumbnails() {
    std::vector<Sprite> thumbs;
    for (int sheet = 0; sheet < kPatternSheets; ++sheet) {
        for (Sprite& sprite :
             Resources::LoadAll<Sprite>("Texture/Patterns/PatternSheet_" + std::to_string(sheet))) {
            thumbs.push_back(std::move(sprite));
        }
    }
    // Reads the digits after the last underscore, so "PatternThumb_12" gives 12. A name without an
    // underscore gives -1 and sorts to the front, and one with no digits there gives 0.
    const auto number = [](const Sprite& s) {
        const std::size_t cut = s.name.rfind('_');
        return cut == std::string::npos ? -1 : std::atoi(s.name.c_str() + cut + 1);
    };
    // The comparison is by number because text order would put 10 before 2. Sprites with equal
    // numbers may come out in either order, so the numbers should be unique across the sheets.
    std::sort(thumbs.begin(), thumbs.end(),
              [&](const Sprite& a, const Sprite& b) { return number(a) < number(b); });
    return thumbs;
}

// The sticker sliders and the application manager's joystick. Only in the sticker and rhinestone
// modes: elsewhere they would lie over nails that are being painted.
void ShowStickerControls(bool zoomedIn) {
    // Both the zoom and the mode decide, so this has to run again whenever either changes: Zoom
    // calls it for the first and RefreshStickerControls for the second.
    const GlobalEnum::NailMode mode = GlobalVariables::nailMode;
    const bool show = zoomedIn && (mode == GlobalEnum::NailMode::Sticker ||
                                   mode == GlobalEnum::NailMode::Jewling);
    if (const StickerScaleRotate* sliders = SC::stickerScaleRotate.get()) {
        // Each slider is checked on its own, so a scene with just one of them still has that one
        // switched.
        for (Slider* slider : {sliders->sliderScale.get(), sliders->sliderRoatate.get()}) {
            if (slider != nullptr) {
                slider->gameObject().SetActive(show);
            }
        }
    }
    if (const ApplicationManager* app = SC::applicationManager.get();
        app != nullptr && app->joyPad) {
        app->joyPad->SetActive(show);
    }
}

// The zoom-dependent buttons; those with a FadeToggle fade in and out.
void SetAllActive(const std::vector<ObjectRef<GameObject>>& objects, bool active) {
    // Empty slots are skipped, so a list from the scene file may contain gaps.
    for (const ObjectRef<GameObject>& object : objects) {
        if (object) {
            FadeToggle::SetShown(*object, active);
        }
    }
}

} // namespace

// The saved data is read first and the manager slots are filled before the decorations and the
// copy tools are set up. Keep this order when adding a step, and put one that needs an SC slot
// after GetScritps.
void MenuManager::Awake() {
    ParseXMLS();
    SetUpPanels();
    GetScritps();
    SetUpDecorations();
    SetUpCopy();
    listOfStickers = Resources::LoadAll<Sprite>(std::string(kStickerAtlas));
    listOfPatterns = PatternThumbnails();
}

void MenuManager::ParseXMLS() {
    Parser::StartUpLoad();
}

// Finds the managers by component type on one object looked up by name, so renaming that object in
// the scene leaves all their slots unfilled.
void MenuManager::GetScritps() {
    if (GameObject* holder = GameObject::Find("ScriptsHolder")) {
        // A manager the holder lacks leaves its slot as it was. The sticker, jewel, mode,
        // list, application, stencil and slider managers join here as they are built;
        // the pop-up manager's slot is always overwritten.
        if (auto* farbanje = holder->GetComponent<Farbanje>()) {
            SC::farbanje = farbanje;
        }
        if (auto* manager = holder->GetComponent<FarbanjeManager>()) {
            SC::farbanjeManager = manager;
        }
        if (auto* tattoo = holder->GetComponent<TattooCreator>()) {
            SC::tattooCreator = tattoo;
        }
        if (auto* stencil = holder->GetComponent<PatternStencilCreator>()) {
            SC::patternStencilCreator = stencil;
        }
        if (auto* stikerManager = holder->GetComponent<StikerManager>()) {
            SC::stikerManager = stikerManager;
        }
        if (auto* stikerovanje = holder->GetComponent<Stikerovanje>()) {
            SC::stikerovanje = stikerovanje;
        }
        if (auto* jewelovanje = holder->GetComponent<Jewelovanje>()) {
            SC::jewelovanje = jewelovanje;
        }
        if (auto* modes = holder->GetComponent<ModeManager>()) {
            SC::modeManager = modes;
        }
        if (auto* application = holder->GetComponent<ApplicationManager>()) {
            SC::applicationManager = application;
        }
        if (auto* sliders = holder->GetComponent<StickerScaleRotate>()) {
            SC::stickerScaleRotate = sliders;
        }
        if (auto* lists = holder->GetComponent<ScrollManager>()) {
            SC::scrollManger = lists;
        }
        // Assigned without a check, so the slot becomes null when the holder has no pop-up manager
        // and a value from an earlier scene does not linger.
        SC::popUpManager = holder->GetComponent<PopUpManager>();
    }
    // Set outside the holder's block, so the menu manager can be reached even when the holder is
    // not found.
    SC::menuManager = this;
}

// The names are the keys under which the fields are visited, so renaming one here means renaming
// it in the scene data as well.
void MenuManager::Fields(FieldVisitor& visitor) {
    PanelFields(visitor);
    ModeFields(visitor);
    CopyFields(visitor);
    PhotoFields(visitor);
    visitor.Field("languagePicker", languagePicker);
    visitor.Field("zoomedOut", zoomedOut);
    visitor.Field("zoomBtns", zoomBtns);
    visitor.Field("zoomInBtns", zoomInBtns);
    visitor.Field("resetAllBtns", resetAllBtns);
    visitor.Field("copyBtns", copyBtns);
    visitor.Field("resetBtns", resetBtns);
    visitor.Field("stickerEditComandHolder", stickerEditComandHolder);
    visitor.Field("jewelEditComandHolder", jewelEditComandHolder);
    visitor.Field("ringIndicatorsNail", ringIndicatorsNail);
    visitor.Field("ringIndicatorsFoot", ringIndicatorsFoot);
}

void MenuManager::RegisterMethods(MethodRegistry<MenuManager>& r) {
    RegisterPanelMethods(r);
    RegisterModeMethods(r);
    RegisterCopyMethods(r);
    RegisterPhotoMethods(r);
    r.Method("ZoomOut", &MenuManager::ZoomOut);
    r.Method("Undo", &MenuManager::Undo);
    r.Method("Reset", &MenuManager::Reset);
    r.Method("ResetAll", &MenuManager::ResetAll);
    r.Method("SaveDesign", &MenuManager::SaveDesign);
    r.Method("SaveDesignAndTell", &MenuManager::SaveDesignAndTell);
    r.Method("ZoomIn", &MenuManager::ZoomIn);
    r.Method("ZoomOnTarget", &MenuManager::ZoomOnTarget);
    r.Method("ZoomInLastPrst", &MenuManager::ZoomInLastPrst);
    // Zoom is overloaded, so the casts pick which version each name binds to: "ZoomTo" takes the
    // index and "Zoom" takes nothing.
    r.Method("ZoomTo", static_cast<void (MenuManager::*)(std::int32_t)>(&MenuManager::Zoom));
    r.Method("Zoom", static_cast<void (MenuManager::*)()>(&MenuManager::Zoom));
    r.Method("Place", &MenuManager::Place);
    r.Method("ShowHolderJewelComand", &MenuManager::ShowHolderJewelComand);
    r.Method("SetRingToFinger", &MenuManager::SetRingToFinger);
    r.Method("RotateStickerClickDown", &MenuManager::RotateStickerClickDown);
    r.Method("RotateStickerClickUp", &MenuManager::RotateStickerClickUp);
    r.Method("ScaleStickerClickDown", &MenuManager::ScaleStickerClickDown);
    r.Method("ScaleStickerClickUp", &MenuManager::ScaleStickerClickUp);
    r.Method("RemoveSticker", &MenuManager::RemoveSticker);
    r.Method("CopySticker", &MenuManager::CopySticker);
    r.Method("RemoveJewel", &MenuManager::RemoveJewel);
    r.Method("ShowHostAlert", &MenuManager::ShowHostAlert);
    r.Method("Privacy", &MenuManager::Privacy);
    r.Method("StartCmsAction", &MenuManager::StartCmsAction);
    r.Method("LoadVideo", &MenuManager::LoadVideo);
    r.Method("LoadVideoInoke", &MenuManager::LoadVideoInoke);
}

// An index of zero or less means zoomed out, and a positive one is a close-up. ZoomIn, for
// example, passes 2: zoomedOut becomes false, zoomBtns and resetBtns show, and zoomInBtns,
// resetAllBtns and copyBtns hide. Index 0 gives the reverse.
void MenuManager::Zoom(std::int32_t index) {
    // Stored before anything else, since RefreshStickerControls later relies on this value to
    // repeat the decision without a zoom.
    zoomedOut = index <= 0;
    ModZoomOutComand(zoomedOut);
    SetAllActive(zoomBtns, !zoomedOut);
    SetAllActive(zoomInBtns, zoomedOut);
    // A missing camera is logged but does not stop the method, so the buttons still change to
    // match the requested zoom.
    if (AnimationSaka* camera = GlobalVariables::GetAnimationSaka()) {
        camera->SetTarget(index);
    } else {
        Debug::LogError("Zoom: no camera component");
    }
    SetAllActive(resetAllBtns, zoomedOut);
    SetAllActive(copyBtns, zoomedOut);
    SetAllActive(resetBtns, !zoomedOut);
    if (GlobalVariables::nailMode != GlobalEnum::NailMode::Ombre) {
        // shows the pattern sliders sliderH, sliderV and the buttons btnScale, btnVertical when
        // zoomed in (SC::patternStencilCreator) once the stencil placer exists
    }
    ShowStickerControls(!zoomedOut);
}

// For callers that change the mode but not the zoom, such as DesignPanels::OpenForMode; it reuses
// the zoom state stored by the last Zoom.
void MenuManager::RefreshStickerControls() {
    ShowStickerControls(!zoomedOut);
}

void MenuManager::ZoomOut() {
    Zoom(0);
}

void MenuManager::ZoomIn() {
    Zoom(2);
}

void MenuManager::Zoom() {
    Zoom(2);
}

void MenuManager::ZoomOnTarget() {
    AnimationSaka* camera = GlobalVariables::GetAnimationSaka();
    if (camera == nullptr) {
        Debug::LogError("ZoomOnTarget: no camera component");
        return;
    }
    // Passes the camera's own target back through Zoom, which brings the buttons in line with a
    // target that was set directly on the camera.
    Zoom(camera->Target());
}

void MenuManager::ZoomInLastPrst() {
    AnimationSaka* camera = GlobalVariables::GetAnimationSaka();
    if (camera == nullptr) {
        Debug::LogError("ZoomInLastPrst: no camera component");
        return;
    }
    const std::int32_t last = ParserPlacement::lastPrstPresed;
    // A stored -1 falls back to 2, the same target as ZoomIn. A stored 4 is used as it is.
    camera->SetTarget(last == -1 ? 2 : last);
    // The target has to be set before this call, because ZoomOnTarget reads it from the camera and
    // derives the button state from it.
    ZoomOnTarget();
}

void MenuManager::ModZoomOutComand(bool /*isZoomOut*/) {
    // the rest of the zoom commands (buttons) come with the menus
    GameObject* light = GameObject::Find("Directional light");
    // The clip is played on every zoom, in or out. With no such light, or no Animation on it, the
    // zoom goes on without the clip.
    if (Animation* clips = light != nullptr ? light->GetComponent<Animation>() : nullptr) {
        clips->Play("svetlo se rotira");
    }
}
