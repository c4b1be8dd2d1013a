// The menu manager's panels: switching with the back history, the back key, the test buttons.
#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "game/core/SC.h"
#include "game/core/SaveEvents.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PopUpManager.h"
#include "game/menus/SoundManager.h"
#include "game/services/TessaroCMS.h"
#include "game/text/LanguagePicker.h"
#include "platform/anim/Animator.h"
#include "platform/io/Application.h"
#include "platform/log/Debug.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string_view>

namespace {

// A null menu matches no name, so callers can pass currentMenu without checking it.
bool Named(const Menu* menu, std::string_view name) {
    return menu != nullptr && menu->gameObject().name == name;
}

// The object is activated before it is told to open, since a panel may have been left inactive by
// the scene or by SetUpPanels.
void Open(Menu& menu) {
    menu.gameObject().SetActive(true);
    menu.SetIsOpen(true);
}

} // namespace

void MenuManager::SetUpPanels() {
    Application::sleepTimeout = SleepTimeout::NeverSleep;
    Application::targetFrameRate = 60;
    listOfMessagesForAlert.clear();
    listOfCommentsForAlert.clear();
    // An empty history makes the back key act as on a root panel: it leaves the design or starts
    // the exit action.
    menuHistory.clear();
    for (const ObjectRef<GameObject>& object : disabledObjects) {
        if (object) {
            object->SetActive(false);
        }
    }
}

void MenuManager::Start() {
    if (firstMenuToShow) {
        // The first panel goes through the normal switch. With no current panel yet, nothing is
        // recorded in the history.
        ShowMenu(firstMenuToShow.get());
    }
    ShowTestBtns(false);
    HighlightChosenBrush();
    // The flag is global and outlives this manager, so a later Start in another scene finds it set
    // and does not create the bridge again.
    if (!GlobalVariables::dontLoaFbNative) {
        TessaroCMS::Create();
        GlobalVariables::dontLoaFbNative = true;
    }
}

void MenuManager::Update() {
    // An open pop-up takes Enter and Escape, so Escape answers it instead of going back.
    PopUpManager* popUp = SC::popUpManager.get();
    if (popUp != nullptr && popUp->isOpen()) {
        popUp->AnswerKeys();
    } else if (Input::GetKeyDown(kBackKey)) {
        // An open language picker takes the back key for itself; only the next press reaches the
        // panels.
        if (LanguagePicker* picker = languagePicker.get(); picker != nullptr && picker->isOpen()) {
            picker->Close();
        } else {
            ShowPreviousMenu();
        }
    }
    // The wheel turned back over the 3D view (not over the interface) zooms out to the whole
    // model, as the zoom-out button does.
    const EventSystem* events = EventSystem::current();
    // Without an event system the pointer counts as being off the interface. Checking zoomedOut
    // first keeps further turns of the wheel from zooming out again.
    if (!zoomedOut && Input::mouseScrollDelta().y < 0.0f &&
        (events == nullptr || !events->IsPointerOverGameObject())) {
        ZoomOut();
    }
    PlaceCopyButtons();
    UpdateAlert();
}

// Both handlers capture this manager, so each subscription made here must be undone in OnDisable;
// otherwise a scene load or a failed save would call into a manager that is gone.
void MenuManager::OnEnable() {
    sceneLoaded_ = SceneManager::SubscribeSceneLoaded(
        [this](Scene& scene, LoadSceneMode) { OnSceneLoaded(scene); });
    saveFailedHandler_ = SaveEvents::AddFailedHandler([this](const std::string& reason) {
        ShowAlertWithMessageAndComment(kSaveFailedAlert,
                                       "The design was not saved: " + reason + ".");
    });
}

void MenuManager::OnDisable() {
    // Covers a scene that goes away while the photo screen is open. It does nothing when no editor
    // light is held.
    RestoreEditorLight();
    sceneLoaded_.Unsubscribe();
    SaveEvents::RemoveFailedHandler(saveFailedHandler_);
    saveFailedHandler_ = 0;
}

void MenuManager::ShowMenu(Menu* menu) {
    SwitchTo(menu, true);
}

void MenuManager::ShowMenuOnTop(Menu* menu) {
    SwitchTo(menu, false);
}

// Common path of ShowMenu and ShowMenuOnTop. With history [A] and B current, opening C gives
// history [A, B] and makes C current; closeOld only decides whether B is closed as well.
void MenuManager::SwitchTo(Menu* menu, bool closeOld) {
    if (menu == nullptr) {
        return;
    }
    Debug::Log("MENU NAME " + menu->gameObject().name);
    Menu* current = currentMenu.get();
    // Panels are compared by object name, so a different panel that shares the current one's name
    // is not opened.
    if (current != nullptr && current->gameObject().name == menu->gameObject().name) {
        return;
    }
    if (current != nullptr) {
        const bool inHistory =
            std::any_of(menuHistory.begin(), menuHistory.end(),
                        [current](const ObjectRef<Menu>& m) { return m.get() == current; });
        // The main menu is the root, so reaching it drops all the ways back. Otherwise the panel
        // being left is recorded once at most, and "LoadMenu" and "TextShareMenu" are never
        // returned to.
        if (Named(menu, "MainMenu")) {
            menuHistory.clear();
        } else if (!Named(current, "LoadMenu") && !Named(current, "TextShareMenu") && !inHistory) {
            menuHistory.emplace_back(current);
        }
        if (closeOld) {
            current->SetIsOpen(false);
        }
    }
    currentMenu = menu;
    Open(*menu);
}

// Each press undoes one step, in a fixed order: the photo screen, then an open list or zoom above
// the nail panel, then the panel itself. A step that returns early leaves the history entry in
// place, so the next press arrives here again.
void MenuManager::ShowPreviousMenu() {
    // The photo screen lies over the editor outside the history: back closes it first.
    if (ClosePhotoScreen()) {
        return;
    }
    if (menuHistory.empty()) {
        // With nothing to go back to, the skin colour panel is the first one of a design, so back
        // leaves the design from there.
        if (Named(currentMenu.get(), "SkinColorMenu")) {
            LeaveDesign();
        } else {
            // The host's exit flow decides (on the desktop: a question, then quitting).
            StartCmsAction("Exit");
        }
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->ClickAudio();
    }
    Menu* previous = menuHistory.back().get();
    if (previous == nullptr) {
        // The panel has gone with its scene: forget it.
        menuHistory.pop_back();
        return;
    }
    // Going back to the nail panel ends editing, but only after the list is closed and the view is
    // zoomed out. Until then the press is spent on one of those two steps.
    if (Named(previous, "NailMenu")) {
        if (scrollMenu && scrollMenu->IsOpen()) {
            scrollMenu->SetIsOpen(false);
            return;
        }
        if (!zoomedOut) {
            Zoom(2);
            return;
        }
        DisableEditMode();
    }
    // The colouring panel cannot simply be reopened: its mode, brush and category have to be set
    // up again, which ShowColoringPanel does.
    if (Named(previous, "ColoringMenu") && previous == coloringMenu.get()) {
        BackToColoringPanel();
        return;
    }
    // The switch is done by hand instead of through ShowMenu, which would record the panel being
    // left and make back and forth alternate without end.
    menuHistory.pop_back();
    if (currentMenu) {
        currentMenu->SetIsOpen(false);
    }
    currentMenu = previous;
    Open(*previous);
    Debug::Log("COUNT OF HISTORY " + std::to_string(menuHistory.size()));
}

// ShowColoringPanel may record the panel it leaves (or not: a panel already recorded, none
// current); only that entry and the colouring panel's own go, so older entries survive.
void MenuManager::BackToColoringPanel() {
    // With history [A, colouring] and B current, before is 2. ShowColoringPanel appends B, the
    // erase from index 2 removes it again, and the last step drops the colouring entry, leaving
    // [A].
    const std::size_t before = menuHistory.size();
    ShowColoringPanel();
    if (menuHistory.size() > before) {
        menuHistory.erase(menuHistory.begin() + static_cast<std::ptrdiff_t>(before),
                          menuHistory.end());
    }
    if (!menuHistory.empty() && menuHistory.back().get() == coloringMenu.get()) {
        menuHistory.pop_back();
    }
    Debug::Log("COUNT OF HISTORY " + std::to_string(menuHistory.size()));
}

void MenuManager::CloseMenu(Menu* menu) {
    if (menu != nullptr) {
        menu->SetIsOpen(false);
    }
}

// Afterwards no panel is current, so the next ShowMenu has nothing to close and adds nothing to
// the history.
void MenuManager::CloseCurrentMenu() {
    if (currentMenu) {
        currentMenu->SetIsOpen(false);
        currentMenu = nullptr;
    }
}

void MenuManager::CloseScroll() {
    CloseMenu(scrollMenu.get());
}

// Toggles: the present value of "Open" is read back and inverted, so the animator itself holds the
// state.
void MenuManager::OpenAnimator(Animator* animator) {
    if (animator != nullptr) {
        animator->SetBool("Open", !animator->GetBool("Open"));
    }
}

void MenuManager::ShowTestBtns(bool show) {
    for (const ObjectRef<GameObject>& button : testBtns) {
        if (button) {
            button->SetActive(show);
        }
    }
}

// Sets only the flag. What was already chosen by it, such as the ring indicators, stays until
// SetUpDecorations runs again.
void MenuManager::_SetModelnNail(bool isNail) {
    GlobalVariables::isModelNail = isNail;
}

void MenuManager::DisableEditMode() {
    GlobalVariables::isInEditMode = false;
}

void MenuManager::PanelFields(FieldVisitor& visitor) {
    visitor.Field("transitionMenu", transitionMenu);
    visitor.Field("scrollMenu", scrollMenu);
    visitor.Field("disabledObjects", disabledObjects);
    visitor.Field("firstMenuToShow", firstMenuToShow);
    visitor.Field("alertAnim", alertAnim);
    visitor.Field("textOfAlert", textOfAlert);
    visitor.Field("testBtns", testBtns);
}

void MenuManager::RegisterPanelMethods(MethodRegistry<MenuManager>& r) {
    r.Method("ShowMenu", &MenuManager::ShowMenu);
    r.Method("ShowMenuOnTop", &MenuManager::ShowMenuOnTop);
    r.Method("ShowPreviousMenu", &MenuManager::ShowPreviousMenu);
    r.Method("CloseMenu", &MenuManager::CloseMenu);
    r.Method("CloseCurrentMenu", &MenuManager::CloseCurrentMenu);
    r.Method("CloseScroll", &MenuManager::CloseScroll);
    r.Method("OpenAnimator", &MenuManager::OpenAnimator);
    r.Method("ShowTestBtns", &MenuManager::ShowTestBtns);
    r.Method("_SetModelnNail", &MenuManager::_SetModelnNail);
    r.Method("DisableEditMode", &MenuManager::DisableEditMode);
    r.Method("LoadDesignScene", &MenuManager::LoadDesignScene);
    r.Method("NewGame", &MenuManager::NewGame);
    r.Method("LoadMainMenuScene", &MenuManager::LoadMainMenuScene);
    r.Method("ShowAlertWithMessage", &MenuManager::ShowAlertWithMessage);
    r.Method("StartAlert", &MenuManager::StartAlert);
}
