/*
 * Drives the pop-up manager inside a small live scene: the fixture builds a panel, a text, two
 * buttons and a menu manager, and the tests open questions or informations and check what is
 * shown. A question carries an action that OK runs, while an information has only OK and closes by
 * itself. Time and key presses advance only when a test steps the runtime, so both are played out
 * frame by frame. Input and game state are shared by the whole process, so the fixture resets them
 * before and after each test.
 */
#include "game/menus/PopUpManager.h"
#include "game/core/GameComponents.h"
#include "game/core/GameState.h"
#include "game/core/SC.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuManager.h"
#include "platform/anim/AnimationFiles.h"
#include "platform/anim/Animator.h"
#include "platform/input/RawInput.h"
#include "platform/io/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

// The pop-up panel with its text and buttons, the pop-up manager and the menu manager on
// "ScriptsHolder", and two panels with a back history for the Escape key.
class PopUpManagerTest : public ::testing::Test {
protected:
    PopUpManagerTest() {
        RawInput::Reset();
        GameState::Reset();
        RegisterAllComponents();
        Application::SetAssetsPath(NA_ASSET_DIR);
        runtime.CreateScene("FARBANJE scena", 1);
        // Hands the runtime the call that starts a new input frame, so tests that press keys need
        // only step the runtime.
        runtime.SetInputHook([] { RawInput::NewFrame(); });
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        panel = Panel("PopUp");
        text = &GameObject::Create("PopUpText", &panel->transform())->AddComponent<Text>();
        ok = GameObject::Create("Btn_PopUpOk", &panel->transform());
        cancel = GameObject::Create("Btn_PopUpCancel", &panel->transform());
        GameObject* holder = GameObject::Create("ScriptsHolder");
        popUp = &holder->AddComponent<PopUpManager>();
        popUp->popUpMenu = panel;
        popUp->popUpText = text;
        popUp->ok = ok;
        popUp->cancel = cancel;
        menu = &holder->AddComponent<MenuManager>();
        // SkinColorMenu is shown before NailMenu to give the menu manager something to go back to:
        // the Escape test expects NailMenu first and SkinColorMenu after an Escape with no pop-up
        // open.
        menu->ShowMenu(Panel("SkinColorMenu"));
        menu->ShowMenu(Panel("NailMenu"));
        runtime.Step();
    }
    // This body runs before the runtime member is destroyed, so the state is reset while the scene
    // still exists.
    ~PopUpManagerTest() override {
        RawInput::Reset();
        GameState::Reset();
    }

    // The animator gets its controller before Menu is added. The returned pointer belongs to the
    // new game object, not to the caller.
    Menu* Panel(const std::string& name) {
        GameObject* go = GameObject::Create(name, &canvas->transform());
        go->AddComponent<RectTransform>();
        go->AddComponent<CanvasGroup>();
        go->AddComponent<Animator>().runtimeAnimatorController =
            AnimationFiles::LoadController("Animations/UI/Screen");
        return &go->AddComponent<Menu>();
    }
    // Runs whole frames of 1/60 s, so the time is rounded up to a frame; 1.0 gives about 60 steps.
    // The frame length is counted here and is not passed to the runtime.
    void Seconds(float s) {
        for (float t = 0.0f; t < s; t += 1.0f / 60.0f) {
            runtime.Step();
        }
    }
    // Press and release each get a step of their own, so the key is seen down in one frame and up
    // in the next, and a following call starts from a released key.
    void Key(int key) {
        RawInput::PressKey(key);
        runtime.Step();
        RawInput::ReleaseKey(key);
        runtime.Step();
    }
    // The manager and the panel must both say open; as soon as either says closed, this is false.
    bool Shown() const { return popUp->isOpen() && panel->IsOpen(); }

    // The raw pointers below refer to objects in this runtime's scene and own nothing.
    Runtime runtime;
    GameObject* canvas = nullptr;
    Menu* panel = nullptr;
    Text* text = nullptr;
    GameObject* ok = nullptr;
    GameObject* cancel = nullptr;
    PopUpManager* popUp = nullptr;
    MenuManager* menu = nullptr;
};

TEST_F(PopUpManagerTest, EachKindShowsItsIdTextAndButtons) {
    const std::function<void()> none = [] {};
    struct Case {
        const char* kind;
        std::function<void(PopUpManager&)> open;
        std::int32_t id;
        bool withCancel;
    };
    // Ids 2 and 5 have no row. The two rows without Cancel, 4 and 6, are the informations; the
    // others are questions.
    const Case cases[] = {
        {"change nail", [](PopUpManager& p) { p.ShowMessageChangeNail(); }, 0, true},
        {"reset nail", [](PopUpManager& p) { p.ShowMessageResetNail(); }, 1, true},
        {"reset all", [](PopUpManager& p) { p.ShowMessageResetAllNail(); }, 3, true},
        {"logged in", [](PopUpManager& p) { p.LogInFinsihed(); }, 4, false},
        {"image posted", [](PopUpManager& p) { p.ImagePosted(); }, 6, false},
        {"leave", [none](PopUpManager& p) { p.Ask(PopUpManager::kLeaveUnsaved, none); }, 7, true},
        {"quit", [none](PopUpManager& p) { p.Ask(PopUpManager::kQuitUnsaved, none); }, 8, true},
        {"delete", [none](PopUpManager& p) { p.ShowMessageDeleteDesign(none); }, 9, true},
    };
    // Holds the text of the row before. It starts empty, so the first comparison holds for any
    // text that is not empty.
    std::string previous;
    for (const Case& c : cases) {
        c.open(*popUp);
        EXPECT_TRUE(Shown()) << c.kind;
        EXPECT_EQ(popUp->idOfMessage, c.id) << c.kind;
        EXPECT_TRUE(ok->activeSelf()) << c.kind;
        EXPECT_EQ(cancel->activeSelf(), c.withCancel) << c.kind;
        EXPECT_EQ(text->text, PopUpManager::TextOf(c.id)) << c.kind;
        EXPECT_FALSE(text->text.empty()) << c.kind;
        EXPECT_NE(text->text, previous) << c.kind << " has a text of its own";
        previous = text->text;
        popUp->ClosePopUp();
        EXPECT_FALSE(Shown()) << c.kind;
        EXPECT_EQ(popUp->idOfMessage, c.id) << "the kind stays after closing";
    }
}

TEST_F(PopUpManagerTest, TheEnglishFileHoldsEveryText) {
    pugi::xml_document doc;
    const std::string file =
        std::string(NA_ASSET_DIR) + "/Resources/XML/Languages/Language_eng.xml";
    // The checks below read the document, so a failed load ends the test here.
    ASSERT_TRUE(doc.load_file(file.c_str()));
    // The n-th "message" is message n.
    std::vector<std::string> messages;
    for (const pugi::xml_node message : doc.child("XML").children("message")) {
        messages.emplace_back(message.text().as_string());
    }
    // Message 2 is checked although no row of the test above opens it, and 5 is left out. The size
    // check guards the index: id 9 needs at least ten messages in the file.
    for (const std::int32_t id : {0, 1, 2, 3, 4, 6, 7, 8, 9}) {
        ASSERT_LT(id, static_cast<std::int32_t>(messages.size()));
        EXPECT_EQ(messages[id], PopUpManager::TextOf(id)) << "message " << id;
    }
}

TEST_F(PopUpManagerTest, OkRunsTheQuestionsActionOnceAndCancelNothing) {
    int ran = 0;
    // Closing without OK must drop the action, so the OK that follows leaves the count at 0.
    popUp->Ask(PopUpManager::kLeaveUnsaved, [&ran] { ++ran; });
    popUp->ClosePopUp();
    popUp->ClickedOk(); // closed: nothing to answer
    EXPECT_EQ(ran, 0);

    popUp->Ask(PopUpManager::kLeaveUnsaved, [&ran] { ++ran; });
    popUp->ClickedOk();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(Shown());
    popUp->ClickedOk();
    EXPECT_EQ(ran, 1);

    // An action belongs to its question only: the next kind does not inherit it.
    popUp->Ask(PopUpManager::kDeleteDesign, [&ran] { ++ran; });
    // Replaces the delete question while it is still open. OK then closes the information without
    // running the older action, so the count stays 1.
    popUp->ImagePosted();
    popUp->ClickedOk();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(Shown());
}

TEST_F(PopUpManagerTest, AnActionMayAskAgain) {
    bool second = false;
    // The action opens a new question while ClickedOk is still running. For the pop-up to be open
    // afterwards with its new action kept, the first question has to be closed and its action
    // taken out before that action is called.
    popUp->Ask(PopUpManager::kLeaveUnsaved,
               [this, &second] { popUp->ShowMessageDeleteDesign([&second] { second = true; }); });
    popUp->ClickedOk();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popUp->idOfMessage, PopUpManager::kDeleteDesign);
    popUp->ClickedOk();
    EXPECT_TRUE(second);
}

TEST_F(PopUpManagerTest, AnInformationClosesItselfAfterFiveSecondsUnlessClosedFirst) {
    popUp->LogInFinsihed();
    // 4.9 s stops just short of the limit and another 0.2 s brings the total to about 5.1 s, so
    // the five seconds are bracketed without relying on an exact frame.
    Seconds(4.9f);
    EXPECT_TRUE(Shown());
    Seconds(0.2f);
    EXPECT_FALSE(Shown());

    // Closed by OK, or replaced by a question: the pending close must not close the question
    // shown later.
    for (const bool byOk : {true, false}) {
        popUp->ImagePosted();
        // After 1 s the information's own close is still 4 s away. The 5 s wait below runs past
        // that moment, so a close left pending would hit the question.
        Seconds(1.0f);
        if (byOk) {
            popUp->ClickedOk();
            EXPECT_FALSE(Shown());
        }
        popUp->Ask(PopUpManager::kDeleteDesign, [] {});
        Seconds(5.0f);
        EXPECT_TRUE(Shown()) << (byOk ? "after OK" : "replaced");
        popUp->ClosePopUp();
    }
}

TEST_F(PopUpManagerTest, EnterIsOkAndEscapeCancelsWithoutGoingBack) {
    int ran = 0;
    popUp->Ask(PopUpManager::kLeaveUnsaved, [&ran] { ++ran; });
    // One press must serve the pop-up alone: if the menu manager acted on it too, SkinColorMenu
    // would be current instead of NailMenu.
    Key(PopUpManager::kEscapeKey);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(menu->currentMenu->gameObject().name, "NailMenu") << "Escape answered only";

    popUp->Ask(PopUpManager::kLeaveUnsaved, [&ran] { ++ran; });
    Key(PopUpManager::kEnterKey);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ran, 1);

    Key(PopUpManager::kEscapeKey); // closed: Escape is back again
    EXPECT_EQ(menu->currentMenu->gameObject().name, "SkinColorMenu");
}

TEST_F(PopUpManagerTest, QuittingWithUnsavedWorkAsksAndASecondRequestQuits) {
    // True means that quitting may go ahead at once: nothing is unsaved, or the quit question is
    // already open. False means that the question has just been opened.
    EXPECT_TRUE(popUp->RequestQuit(false));
    EXPECT_FALSE(Shown());

    EXPECT_FALSE(popUp->RequestQuit(true));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popUp->idOfMessage, PopUpManager::kQuitUnsaved);
    EXPECT_TRUE(popUp->RequestQuit(true)) << "a second request while asked";

    // Closing forgets the earlier request, so the next one asks again instead of counting as the
    // second. A quit agreed to with OK is read from quitConfirmed.
    popUp->ClosePopUp();
    EXPECT_FALSE(popUp->quitConfirmed());
    EXPECT_FALSE(popUp->RequestQuit(true)) << "after Cancel it asks again";
    popUp->ClickedOk();
    EXPECT_TRUE(popUp->quitConfirmed());
}

} // namespace
