// The menu manager's copy panel: one nail's design copied onto others. A finger button chooses
// the source; every other finger then offers itself as a target with a line to the source, and
// a target press copies and waits for a new source.
#include "game/core/GlobalEnum.h"
#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/decorations/CopyDugme.h"
#include "game/hand/AnimationSaka.h"
#include "game/hand/SakaBase.h"
#include "game/menus/CommandBarPlacement.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/ModeManager.h"
#include "game/painting/FarbanjeManager.h"
#include "platform/anim/Animator.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <cstdlib>
#include <string>

namespace {

// The whole-hand copy view, and the foot's whole view.
constexpr std::int32_t kHandCopyView = 6;
// A camera target for SetCameraTarget, not a model index. It is also the target CloseCopy returns
// to, so on the foot opening and closing the panel ask for the same view.
constexpr std::int32_t kFootCopyView = 0;
// Indices for ParserPlacement::getSakaObject, numbered separately from the camera views above.
constexpr std::int32_t kHandModel = 0;
constexpr std::int32_t kFootModel = 10;
// The buttons' closing clip.
constexpr float kCloseSeconds = 0.2f;
// A button sits this many of its own sizes beyond its nail, away from the model's middle, so
// that the nail stays in sight.
constexpr float kButtonDistance = 0.85f;
// Screen pixels a button keeps from the screen's edges.
constexpr float kButtonMargin = 8.0f;

// The finger number after the first "_" of a button's name; 0 when there is none.
std::int32_t FingerOf(const GameObject& button) {
    const std::size_t cut = button.name.find('_');
    // atoi stops at the first character that is not a digit, so "Btn_3" gives 3, while "Btn_x"
    // gives 0 just like a name without "_".
    return cut == std::string::npos ? 0 : std::atoi(button.name.c_str() + cut + 1);
}

void SetBool(GameObject& button, const char* name, bool value) {
    if (auto* animator = button.GetComponent<Animator>()) {
        animator->SetBool(name, value);
    }
}

// The "Paste" child carries both the line's renderer and the CopyDugme that holds its end point.
// Null for a button without one, which callers treat as having no line.
GameObject* PasteChild(GameObject& button) {
    Transform* paste = button.transform().Find("Paste");
    return paste != nullptr ? &paste->gameObject() : nullptr;
}

void ShowLine(GameObject& button, bool show) {
    GameObject* paste = PasteChild(button);
    auto* line = paste != nullptr ? paste->GetComponent<LineRenderer>() : nullptr;
    if (line != nullptr) {
        // Only the renderer is switched; the child's active state is left alone.
        line->SetEnabled(show);
    }
}

// The brush and bottle panel of the polish category.
void ShowBrushes(MenuManager& menu, bool show) {
    // The animator has precedence; the colouring menu is opened or closed directly only when no
    // animator is set.
    if (Animator* brushes = menu.brushesAnimator.get()) {
        brushes->SetBool("IsOpen", show);
    } else if (Menu* coloring = menu.coloringMenu.get()) {
        coloring->SetIsOpen(show);
    }
    if (FarbanjeManager* polish = SC::farbanjeManager.get()) {
        show ? polish->ShowBocica() : polish->HideBocica();
    }
}

void SetCameraTarget(std::int32_t index) {
    if (AnimationSaka* camera = GlobalVariables::GetAnimationSaka()) {
        camera->SetTarget(index);
    } else {
        Debug::LogError("Copy: no camera component");
    }
}

Camera* CopyViewCamera() {
    AnimationSaka* rig = GlobalVariables::GetAnimationSaka();
    return rig != nullptr ? rig->GetComponent<Camera>() : nullptr;
}

// The polish category: its brush and bottle panel is open in the painting modes.
bool InPolishes(const MenuManager& menu) {
    const GlobalEnum::NailMode mode = GlobalVariables::nailMode;
    // currentCategory stays empty until a list is chosen, so the painting modes have to count as
    // well.
    return menu.currentCategory == ModeManager::kPolishes || mode == GlobalEnum::NailMode::Brush ||
           mode == GlobalEnum::NailMode::Stencil;
}

// Calls f on the holder's direct children, inactive ones included. The child count is read again
// on each pass, so f must not add, remove or reorder children.
template <class F>
void ForEachButton(const ObjectRef<GameObject>& holder, F&& f) {
    if (!holder) {
        return;
    }
    Transform& parent = holder->transform();
    for (int i = 0; i < parent.childCount(); ++i) {
        f(parent.GetChild(i)->gameObject());
    }
}

} // namespace

void MenuManager::SetUpCopy() {
    copyActiveState = 0;
    // The other methods work through this reference, so this has to run before Copy and again if
    // the model changes between hand and foot.
    copyBtnsHolder = GlobalVariables::isModelNail ? copyBtnsHolderNail : copyBtnsHolderFoot;
    for (const ObjectRef<GameObject>& holder : {copyBtnsHolderNail, copyBtnsHolderFoot}) {
        if (holder) {
            holder->SetActive(holder == copyBtnsHolder);
        }
    }
    // Hiding the parent hides the chosen holder too, though the holder itself stays active; Copy
    // therefore only has to activate the panel.
    Transform* panel = copyBtnsHolder ? copyBtnsHolder->transform().parent() : nullptr;
    if (panel != nullptr) {
        panel->gameObject().SetActive(false);
    }
}

void MenuManager::Copy() {
    Transform* panel = copyBtnsHolder ? copyBtnsHolder->transform().parent() : nullptr;
    if (panel == nullptr) {
        Debug::LogError("Copy: the scene has no copy panel");
        return;
    }
    // A close still waiting out its clip would hide the panel just reopened: closed at 0 s and
    // opened again at 0.1 s, it would vanish at 0.2 s.
    StopCoroutine("CloseCopyPaste");
    // Has to come before PlaceCopyButtons below, which returns at once while the panel is
    // inactive.
    panel->gameObject().SetActive(true);
    ForEachButton(copyBtnsHolder, [](GameObject& button) {
        SetBool(button, "Open", true);
        SetBool(button, "Paste", false);
        ShowLine(button, false);
    });
    copyActiveState = 0;
    // The list cannot be used under the panel and would lie beneath its hint; it comes back with
    // its mode.
    if (scrollMenu && scrollMenu->IsOpen()) {
        CloseScroll();
    }
    SetCameraTarget(GlobalVariables::isModelNail ? kHandCopyView : kFootCopyView);
    // Both branches hide the bottle, but only the polish category has a side panel to close as
    // well.
    if (InPolishes(*this)) {
        ShowBrushes(*this, false);
    } else if (FarbanjeManager* polish = SC::farbanjeManager.get()) {
        polish->HideBocica();
    }
    // Places the buttons at once rather than leaving them where the last use put them.
    PlaceCopyButtons();
}

void MenuManager::CopyFromFinger(GameObject* clickedBtn) {
    if (clickedBtn == nullptr) {
        return;
    }
    const std::int32_t finger = FingerOf(*clickedBtn);
    Transform* parent = clickedBtn->transform().parent();
    // 0 must be refused here because copyActiveState uses it for "no source chosen".
    if (finger == 0 || parent == nullptr) {
        Debug::LogError("CopyFromFinger: '" + clickedBtn->name + "' names no finger");
        return;
    }
    const ObjectRef<GameObject> buttons(&parent->gameObject());
    // First press: the finger becomes the source and its siblings become targets. With source 2
    // stored, a later press on 4 reaches CopyFromTo(2, 4).
    if (copyActiveState == 0) {
        copyActiveState = finger;
        const Vector3 source = clickedBtn->transform().position();
        ForEachButton(buttons, [clickedBtn, source](GameObject& button) {
            const bool target = &button != clickedBtn;
            SetBool(button, "Paste", target);
            GameObject* paste = target ? PasteChild(button) : nullptr;
            if (auto* line = paste != nullptr ? paste->GetComponent<CopyDugme>() : nullptr) {
                // Set before the line is shown; PlaceCopyButtons keeps it up to date afterwards.
                line->endPosition = source;
            }
            ShowLine(button, target);
        });
        return;
    }
    // Pressing the source again copies nothing and falls through to the reset below, which cancels
    // the choice.
    if (finger != copyActiveState) {
        GameObject* model =
            ParserPlacement::getSakaObject(GlobalVariables::isModelNail ? kHandModel : kFootModel);
        if (auto* design = model != nullptr ? model->GetComponent<SakaBase>() : nullptr) {
            design->CopyFromTo(copyActiveState, finger);
            GlobalVariables::designChanged = true;
        } else {
            Debug::LogError("CopyFromFinger: no hand or foot to copy on");
        }
    }
    // Runs whether or not a copy was made, so the next press chooses a source again.
    copyActiveState = 0;
    ForEachButton(buttons, [](GameObject& button) {
        ShowLine(button, false);
        SetBool(button, "Paste", false);
    });
}

void MenuManager::CloseCopy() {
    ForEachButton(copyBtnsHolder, [](GameObject& button) {
        SetBool(button, "Open", false);
        SetBool(button, "Paste", false);
        ShowLine(button, false);
    });
    // With no source, PlaceCopyButtons stops updating the line ends.
    copyActiveState = 0;
    SetCameraTarget(0);
    // Undoes what Copy did for the polish category; in other modes the bottle stays hidden.
    if (InPolishes(*this)) {
        ShowBrushes(*this, true);
    }
    // The panel has to stay active until the closing clip has played, so hiding it is left to the
    // coroutine, under the name Copy stops.
    StartCoroutine("CloseCopyPaste", CloseCopyPaste());
}

Task MenuManager::CloseCopyPaste() {
    co_await WaitForSeconds(kCloseSeconds);
    // Looked up after the wait, since the holder may have gone or been switched in the meantime.
    if (Transform* panel = copyBtnsHolder ? copyBtnsHolder->transform().parent() : nullptr) {
        panel->gameObject().SetActive(false);
    }
}

void MenuManager::PlaceCopyButtons() {
    Transform* panel = copyBtnsHolder ? copyBtnsHolder->transform().parent() : nullptr;
    const Camera* camera = CopyViewCamera();
    if (panel == nullptr || !panel->gameObject().activeInHierarchy() || camera == nullptr) {
        return;
    }
    const GameObject* model = ParserPlacement::getSakaObject(0);
    const Vector2 middle = model != nullptr
                               ? camera->WorldToScreenPoint(model->transform().position()).xy()
                               : Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f);
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    ForEachButton(copyBtnsHolder, [&](GameObject& button) {
        auto* rect = dynamic_cast<RectTransform*>(&button.transform());
        const GameObject* nail = ParserPlacement::getSakaObject(FingerOf(button));
        // Finger 0 would look up a whole model rather than a nail, so such a button stays where it
        // is.
        if (rect == nullptr || nail == nullptr || FingerOf(button) == 0) {
            return;
        }
        const Vector3 onScreen = camera->WorldToScreenPoint(nail->transform().position());
        const Vector2 away = (onScreen.xy() - middle).normalized();
        const float size = rect->worldRect().height;
        // With the middle at (400, 400), a nail at (400, 700) and a button 100 high, away is (0,
        // 1) and the button goes to (400, 785).
        const Vector2 point = onScreen.xy() + away * (size * kButtonDistance);
        PlaceRectAt(*rect, point);
        // The second placement depends on the first: the shift is worked out from the rectangle as
        // it lies at point, then added to point.
        PlaceRectAt(*rect, point + ShiftInsideScreen(rect->worldRect(), screen, kButtonMargin));
    });
    // The lines follow the source as the buttons follow their nails.
    GameObject* source = nullptr;
    // A separate pass after the placement, so that the lines end at the source's new position
    // wherever it stands in the child order.
    ForEachButton(copyBtnsHolder, [&](GameObject& button) {
        if (copyActiveState != 0 && FingerOf(button) == copyActiveState) {
            source = &button;
        }
    });
    ForEachButton(copyBtnsHolder, [source](GameObject& button) {
        GameObject* paste = source != nullptr ? PasteChild(button) : nullptr;
        if (auto* line = paste != nullptr ? paste->GetComponent<CopyDugme>() : nullptr) {
            line->endPosition = source->transform().position();
        }
    });
    if (Camera* lines = copyLineCamera.get()) {
        // The overlay canvas's space: x and y in screen pixels from the bottom left.
        lines->orthographic = true;
        // orthographicSize is half the view's height. On a 1920 x 1080 screen it is 540 with the
        // camera centred on (960, 540), so one unit covers one pixel.
        lines->orthographicSize = screen.y * 0.5f;
        lines->transform().SetPosition({screen.x * 0.5f, screen.y * 0.5f, -100.0f});
    }
}

// copyBtnsHolder is not visited because SetUpCopy derives it from these two holders.
void MenuManager::CopyFields(FieldVisitor& visitor) {
    visitor.Field("copyBtnsHolderNail", copyBtnsHolderNail);
    visitor.Field("copyBtnsHolderFoot", copyBtnsHolderFoot);
    visitor.Field("copyLineCamera", copyLineCamera);
}

void MenuManager::RegisterCopyMethods(MethodRegistry<MenuManager>& r) {
    r.Method("Copy", &MenuManager::Copy);
    r.Method("CopyFromFinger", &MenuManager::CopyFromFinger);
    r.Method("CloseCopy", &MenuManager::CloseCopy);
}
