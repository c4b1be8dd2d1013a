/*
 * Drives the menu manager as the game would, by showing panels, going back, pressing the back key
 * and raising alerts, and checks which panel is current and open and what the back history holds.
 * The fixture builds the panels with their real animators, so the alert tests depend on the length
 * of the actual clips and have to run frames. Several results land in static state such as
 * GlobalVariables and ParserPlacement, which is why GameState is reset on both sides of a test.
 * Tests that need optional panels, such as the colouring or transition one, assign them to the
 * manager first.
 */
#include "game/menus/MenuManager.h"
#include "game/core/GameComponents.h"
#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/core/SaveEvents.h"
#include "game/menus/AnimationEvents.h"
#include "game/menus/EventTest.h"
#include "game/menus/Menu.h"
#include "platform/anim/AnimationFiles.h"
#include "platform/anim/Animator.h"
#include "platform/input/RawInput.h"
#include "platform/io/Application.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A scene with the menu manager, named panels with the real panel animators, the transition
// curtain and the alert banner.
class MenuManagerTest : public ::testing::Test {
protected:
    MenuManagerTest() {
        RawInput::Reset();
        GameState::Reset();
        RegisterAllComponents();
        // The controllers below are loaded by relative path, so the asset folder has to be set
        // before the first panel is made.
        Application::SetAssetsPath(NA_ASSET_DIR);
        runtime.CreateScene("FARBANJE scena", 1);
        runtime.SetInputHook([] { RawInput::NewFrame(); });
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        for (const char* name : {"SkinColorMenu", "NailMenu", "ColoringMenu", "LoadMenu",
                                 "TextShareMenu", "MainMenu", "TransitionMenu"}) {
            panels[name] = Panel(name, "Animations/UI/Screen");
        }
        banner = GameObject::Create("AlertBanner", &canvas->transform());
        banner->AddComponent<CanvasGroup>();
        banner->AddComponent<Animator>().runtimeAnimatorController =
            AnimationFiles::LoadController("Animations/UI/Alert");
        banner->AddComponent<AnimationEvents>();
        text = &GameObject::Create("AlertText", &banner->transform())->AddComponent<Text>();
        menu = &GameObject::Create("ScriptsHolder")->AddComponent<MenuManager>();
        // The banner's animator and text are handed over before the first step, so the manager has
        // them when its first frame runs.
        menu->alertAnim = banner->GetComponent<Animator>();
        menu->textOfAlert = text;
        runtime.Step();
    }
    ~MenuManagerTest() override {
        RawInput::Reset();
        GameState::Reset();
    }

    // The panel belongs to the scene, not to the caller: once its object is destroyed, the pointer
    // kept in the panels map dangles and must not be used.
    Menu* Panel(const std::string& name, const char* controller) {
        GameObject* go = GameObject::Create(name, &canvas->transform());
        go->AddComponent<RectTransform>();
        go->AddComponent<CanvasGroup>();
        go->AddComponent<Animator>().runtimeAnimatorController =
            AnimationFiles::LoadController(controller);
        return &go->AddComponent<Menu>();
    }
    // The history holds references that test false once their object is destroyed; such an entry
    // is listed as "(gone)" instead of being dereferenced.
    std::vector<std::string> History() const {
        std::vector<std::string> names;
        for (const ObjectRef<Menu>& m : menu->menuHistory) {
            names.push_back(m ? m->gameObject().name : "(gone)");
        }
        return names;
    }
    // Shows the panels back to back with no frame between them, so what the tests read afterwards
    // must already be settled by ShowMenu itself. An unknown name makes at() throw.
    void Show(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            menu->ShowMenu(panels.at(name));
        }
    }
    std::string Current() const {
        return menu->currentMenu ? menu->currentMenu->gameObject().name : "";
    }
    // Rounds up to whole frames of 1/60 s, and counts on a Step without an argument advancing by
    // that much. Float rounding can add a frame, so callers keep some distance from the limits
    // they test.
    void Frames(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            runtime.Step();
        }
    }
    bool BannerOpen() const { return banner->GetComponent<Animator>()->GetBool("Open"); }

    LogCapture log;
    Runtime runtime;
    GameObject* canvas = nullptr;
    GameObject* banner = nullptr;
    Text* text = nullptr;
    MenuManager* menu = nullptr;
    std::map<std::string, Menu*> panels;
};

TEST_F(MenuManagerTest, ShowMenuKeepsTheBackHistory) {
    struct Case {
        const char* name;
        std::vector<std::string> shown;
        std::vector<std::string> history;
    };
    // What gets recorded is the panel being left, not the one shown. In the last case
    // SkinColorMenu is recorded on the way to NailMenu, and NailMenu on the way back; leaving
    // SkinColorMenu a second time adds nothing, since it is already there, so the history ends as
    // SkinColorMenu, NailMenu.
    for (const Case& c : {
             Case{"the current panel again changes nothing",
                  {"SkinColorMenu", "NailMenu", "NailMenu"},
                  {"SkinColorMenu"}},
             Case{"MainMenu empties it", {"SkinColorMenu", "NailMenu", "MainMenu"}, {}},
             Case{"LoadMenu is never recorded", {"MainMenu", "LoadMenu", "NailMenu"}, {"MainMenu"}},
             Case{"TextShareMenu is never recorded",
                  {"NailMenu", "TextShareMenu", "ColoringMenu"},
                  {"NailMenu"}},
             Case{"a panel is recorded once",
                  {"SkinColorMenu", "NailMenu", "SkinColorMenu", "ColoringMenu"},
                  {"SkinColorMenu", "NailMenu"}},
         }) {
        SCOPED_TRACE(c.name);
        // All cases share one manager. Without a current panel the first ShowMenu has nothing to
        // record, so each history starts empty.
        menu->menuHistory.clear();
        menu->currentMenu = nullptr;
        Show(c.shown);
        EXPECT_EQ(History(), c.history);
        EXPECT_EQ(Current(), c.shown.back());
        EXPECT_TRUE(panels.at(c.shown.back())->IsOpen());
    }
    // The panel left behind is closed.
    EXPECT_FALSE(panels.at("TextShareMenu")->IsOpen());
}

TEST_F(MenuManagerTest, BackReopensThePreviousPanel) {
    Show({"SkinColorMenu", "NailMenu", "ColoringMenu"});
    menu->ShowPreviousMenu();
    EXPECT_EQ(Current(), "NailMenu");
    EXPECT_TRUE(panels.at("NailMenu")->IsOpen());
    EXPECT_FALSE(panels.at("ColoringMenu")->IsOpen());
    // Back uses up the entry it returns to and does not record ColoringMenu, the panel it left. If
    // it did, pressing Back again would bounce between the two panels instead of reaching
    // SkinColorMenu.
    EXPECT_EQ(History(), std::vector<std::string>{"SkinColorMenu"});
}

TEST_F(MenuManagerTest, BackOnTheNailOverviewClosesTheListFirst) {
    menu->scrollMenu = Panel("Scroll View", "Animations/UI/Screen");
    Show({"NailMenu", "ColoringMenu"});
    // With the list open in edit mode, the first Back closes just the list and keeps the current
    // panel; the second goes back a panel and ends edit mode.
    menu->scrollMenu->SetIsOpen(true);
    GlobalVariables::isInEditMode = true;
    menu->ShowPreviousMenu();
    EXPECT_FALSE(menu->scrollMenu->IsOpen());
    EXPECT_EQ(Current(), "ColoringMenu");
    menu->ShowPreviousMenu();
    EXPECT_EQ(Current(), "NailMenu");
    EXPECT_FALSE(GlobalVariables::isInEditMode);
}

// Back onto the colouring panel reopens it through ShowColoringPanel and drops only the entries
// that were added: the one ShowMenu may record and the colouring panel's own.
TEST_F(MenuManagerTest, BackOntoTheColouringPanelRemovesOnlyWhatWasAdded) {
    struct Case {
        const char* name;
        std::vector<std::string> shown;
        bool closeCurrent;
        std::vector<std::string> history;
    };
    // Tells the manager which panel is the colouring one. The fixture leaves this unset, so in the
    // other tests ColoringMenu is treated like any other panel.
    menu->coloringMenu = panels.at("ColoringMenu");
    // The number of entries to drop varies. In the first case the history is SkinColorMenu,
    // ColoringMenu, and leaving NailMenu may add a third. In the second it is NailMenu,
    // ColoringMenu, and TextShareMenu adds nothing, so dropping a fixed number would also lose
    // NailMenu.
    for (const Case& c : {
             Case{"the panel left is recorded, then dropped",
                  {"SkinColorMenu", "ColoringMenu", "NailMenu"},
                  false,
                  {"SkinColorMenu"}},
             Case{"a panel never recorded keeps the older entry",
                  {"NailMenu", "ColoringMenu", "TextShareMenu"},
                  false,
                  {"NailMenu"}},
             Case{"no current panel",
                  {"NailMenu", "ColoringMenu", "SkinColorMenu"},
                  true,
                  {"NailMenu"}},
             Case{"the colouring panel alone", {"ColoringMenu", "LoadMenu"}, false, {}},
         }) {
        SCOPED_TRACE(c.name);
        menu->menuHistory.clear();
        menu->currentMenu = nullptr;
        // Cleared for each case, so that the check at the end proves that this Back turned edit
        // mode on and not an earlier one.
        GlobalVariables::isInEditMode = false;
        Show(c.shown);
        if (c.closeCurrent) {
            menu->CloseCurrentMenu();
        }
        menu->ShowPreviousMenu();
        EXPECT_EQ(History(), c.history);
        EXPECT_EQ(Current(), "ColoringMenu");
        EXPECT_TRUE(panels.at("ColoringMenu")->IsOpen());
        EXPECT_FALSE(panels.at(c.shown.back())->IsOpen());
        EXPECT_TRUE(GlobalVariables::isInEditMode);
    }
}

// Null panels, empty histories and panels gone with their scene never crash.
TEST_F(MenuManagerTest, NullPanelsAndShortHistoriesAreHarmless) {
    menu->ShowMenu(nullptr);
    menu->ShowMenuOnTop(nullptr);
    menu->CloseMenu(nullptr);
    menu->OpenAnimator(nullptr);
    EXPECT_EQ(Current(), "");
    menu->ShowPreviousMenu(); // no current panel, no history
    menu->CloseCurrentMenu();
    Show({"NailMenu", "ColoringMenu"});
    // Destroyed at once rather than at the end of the frame, so the history already holds a dead
    // entry when Back is called. Back discards it, stays on ColoringMenu and does not treat the
    // emptied history as a wish to leave the scene.
    Object::DestroyImmediate(&panels.at("NailMenu")->gameObject());
    menu->ShowPreviousMenu();
    EXPECT_TRUE(menu->menuHistory.empty());
    EXPECT_EQ(Current(), "ColoringMenu");
    EXPECT_EQ(GlobalVariables::sceneToLoad, -1);
}

TEST_F(MenuManagerTest, BackWithAnEmptyHistoryLeavesOnlyTheFirstDesignPanel) {
    menu->transitionMenu = panels.at("TransitionMenu");
    Show({"NailMenu"});
    menu->ShowPreviousMenu();
    EXPECT_EQ(GlobalVariables::sceneToLoad, -1) << "only the first panel leaves the scene";
    // Without this, showing SkinColorMenu would record NailMenu, and Back would return there
    // instead of leaving the scene.
    menu->currentMenu = nullptr;
    Show({"SkinColorMenu"});
    menu->ShowPreviousMenu();
    EXPECT_EQ(GlobalVariables::sceneToLoad, 0);
    EXPECT_EQ(Current(), "TransitionMenu");
    EXPECT_TRUE(panels.at("TransitionMenu")->IsOpen());
}

TEST_F(MenuManagerTest, EscapeIsBack) {
    Show({"SkinColorMenu", "NailMenu"});
    // The key goes down before the step, so that the manager finds it pressed during that frame; a
    // single frame has to be enough to go back.
    RawInput::PressKey(MenuManager::kBackKey);
    runtime.Step();
    RawInput::ReleaseKey(MenuManager::kBackKey);
    EXPECT_EQ(Current(), "SkinColorMenu");
}

TEST_F(MenuManagerTest, TheEndOfTheCurtainLoadsOnlyAnotherScene) {
    AnimationEvents& events =
        panels.at("TransitionMenu")->gameObject().AddComponent<AnimationEvents>();
    // The fixture created its scene at position 1, so that target is the scene already running and
    // must not be loaded again.
    for (const int target : {-1, 1}) { // none, or the active scene's position
        GlobalVariables::sceneToLoad = target;
        events.FinishedTransitionMenu();
        // A requested load would get its chance in this frame, so the scene is checked after it.
        runtime.Step();
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "FARBANJE scena") << target;
    }
}

TEST_F(MenuManagerTest, AlertsShowTheLaterRequestFirstEachForTwoSeconds) {
    // All four requests come before any frame, so they compete in one queue. A request is dropped
    // if either its number or its text is already waiting, and the newest one left, "second", is
    // shown first.
    menu->ShowAlertWithMessageAndComment(1, "first");
    menu->ShowAlertWithMessageAndComment(2, "second");
    menu->ShowAlertWithMessageAndComment(2, "same id"); // dropped
    menu->ShowAlertWithMessageAndComment(3, "first");   // dropped
    runtime.Step();
    EXPECT_TRUE(BannerOpen());
    EXPECT_EQ(text->text, "second");
    // The two waits bracket the two seconds: the banner is still open after 1.9 s and closing
    // after 2.1 s.
    Frames(1.9f);
    EXPECT_TRUE(BannerOpen());
    Frames(0.2f);
    EXPECT_FALSE(BannerOpen());
    EXPECT_EQ(text->text, "second") << "the next waits until the banner has closed";
    Frames(0.3f); // the closing clip ends with StartAlert
    EXPECT_TRUE(BannerOpen());
    EXPECT_EQ(text->text, "first");
    EXPECT_TRUE(menu->listOfMessagesForAlert.empty());
}

TEST_F(MenuManagerTest, AFailedSaveIsAnAlert) {
    // The failure reaches the manager through the event, with no direct call. The reason is passed
    // without a full stop, because the message puts it inside a sentence and adds its own.
    SaveEvents::RaiseFailed("the disk is full");
    runtime.Step();
    EXPECT_TRUE(BannerOpen());
    EXPECT_EQ(text->text, "The design was not saved: the disk is full.");
}

TEST(EventTestTest, DragThresholdIsCentimetresOfTheScreen) {
    struct Case {
        float cm, dpi;
        int pixels;
    };
    // Centimetres become inches and then pixels, with the fraction cut off rather than rounded:
    // 0.5 / 2.54 * 96 is 18.9 and gives 18, and at 440 dpi 86.6 gives 86.
    for (const Case& c : {Case{0.5f, 96.0f, 18}, Case{0.5f, 440.0f, 86}, Case{0.0f, 300.0f, 0},
                          Case{1.0f, 2.54f, 1}}) {
        EXPECT_EQ(EventTest::ThresholdPixels(c.cm, c.dpi), c.pixels) << c.cm << " " << c.dpi;
    }
}

} // namespace

// Only the change-place button pressed last is marked, and its number is the place.
TEST_F(MenuManagerTest, ChangePlaceButtonsMarkOnlyTheLastAndRecordItsNumber) {
    std::map<std::string, GameObject*> buttons;
    for (const char* name : {"Place_0", "Place_3", "Place"}) {
        buttons[name] = GameObject::Create(name, &canvas->transform());
        buttons[name]->AddComponent<Animator>().runtimeAnimatorController =
            AnimationFiles::LoadController("Animations/UI/ChangePlace");
    }
    // Looks at all the buttons, not just the pressed one, so a mark left on an earlier button
    // shows up as an extra name. The map keeps the names sorted.
    const auto marked = [&] {
        std::vector<std::string> names;
        for (const auto& [name, button] : buttons) {
            if (button->GetComponent<Animator>()->GetBool("IsOpen")) {
                names.push_back(name);
            }
        }
        return names;
    };
    struct Press {
        const char* button; // null: no button
        std::vector<std::string> marked;
        int place;
    };
    // The presses follow one another without a reset, so each row also checks that the previous
    // mark is removed. A name without a number gives place 0, and so does no button, which leaves
    // nothing marked.
    for (const Press& p : {Press{"Place_3", {"Place_3"}, 3}, Press{"Place_0", {"Place_0"}, 0},
                           Press{"Place", {"Place"}, 0}, Press{nullptr, {}, 0}}) {
        SCOPED_TRACE(p.button ? p.button : "none");
        menu->OpenCloseChangePlaceBtns(p.button ? buttons.at(p.button) : nullptr);
        EXPECT_EQ(marked(), p.marked);
        EXPECT_EQ(ParserPlacement::lastCirkonPresed, p.place);
        EXPECT_EQ(menu->currentChangePlaceBtn.get(), p.button ? buttons.at(p.button) : nullptr);
    }
}
