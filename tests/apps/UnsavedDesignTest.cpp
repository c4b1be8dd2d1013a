/*
 * Drives the menu, the pop-up and the app's close request as a player would, and reads the outcome
 * from shared state. A skin colour change sets designChanged, and that flag decides whether a
 * request opens the pop-up or goes through. For the back step the answer shows in sceneToLoad,
 * where -1 is staying and 0 the main menu; for the window it shows in HandleCloseRequest and
 * quitConfirmed.
 */
#include "DesignSceneFixture.h"
#include "game/menus/PopUpManager.h"

// Leaving the design scene, by the back step or by closing the window, asks first while the
// design has changes no save holds, and leaves at once otherwise.

namespace {

TEST(UnsavedDesignTest, BackToTheMainMenuAsksOnlyWithUnsavedChanges) {
    {
        // Scoped so that this scene is gone before the next one is built; the 0 it leaves in
        // sceneToLoad must not reach the checks for -1 below.
        DesignScene scene(true, 1280, 720, "SkinColor");
        ASSERT_TRUE(scene.started());
        EXPECT_FALSE(GlobalVariables::designChanged) << "a design scene opens with nothing unsaved";
        SC::menuManager->ShowPreviousMenu();
        EXPECT_FALSE(SC::popUpManager->isOpen());
        EXPECT_EQ(GlobalVariables::sceneToLoad, 0) << "nothing unsaved leaves at once";
    }
    DesignScene scene(true, 1280, 720, "SkinColor");
    ASSERT_TRUE(scene.started());
    MenuManager* menu = SC::menuManager.get();
    PopUpManager* popUp = SC::popUpManager.get();
    ASSERT_NE(popUp, nullptr);
    menu->SetSkinColor(2);
    EXPECT_TRUE(GlobalVariables::designChanged);
    menu->ShowPreviousMenu();
    EXPECT_TRUE(popUp->isOpen());
    EXPECT_EQ(popUp->idOfMessage, PopUpManager::kLeaveUnsaved);
    EXPECT_EQ(GlobalVariables::sceneToLoad, -1);
    popUp->ClosePopUp();
    // Frames are stepped so that a leave carried out late would show.
    scene.Frames(2);
    EXPECT_EQ(GlobalVariables::sceneToLoad, -1) << "Cancel stays";

    menu->ShowPreviousMenu();
    popUp->ClickedOk();
    EXPECT_EQ(GlobalVariables::sceneToLoad, 0) << "OK leaves";
}

TEST(UnsavedDesignTest, ClosingTheWindowAsksAndASecondCloseQuits) {
    DesignScene scene(true, 1280, 720, "SkinColor");
    ASSERT_TRUE(scene.started());
    GameApp& app = scene.app();
    PopUpManager* popUp = SC::popUpManager.get();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(app.HandleCloseRequest()) << "nothing unsaved";

    SC::menuManager->SetSkinColor(1);
    // False keeps the window open while the question is shown.
    EXPECT_FALSE(app.HandleCloseRequest());
    EXPECT_TRUE(popUp->isOpen());
    EXPECT_EQ(popUp->idOfMessage, PopUpManager::kQuitUnsaved);
    scene.Frames(2);
    EXPECT_TRUE(app.HandleCloseRequest()) << "asked already";

    // Cancelling withdraws the question, so the next request asks again instead of passing as the
    // second one did.
    popUp->ClosePopUp();
    EXPECT_FALSE(app.quitConfirmed());
    EXPECT_FALSE(app.HandleCloseRequest());
    popUp->ClickedOk();
    EXPECT_TRUE(app.quitConfirmed());
}

// Built by hand, since DesignScene opens the design scene; the shared game state therefore has to
// be reset here too.
TEST(UnsavedDesignTest, TheMainMenuHasThePopUpAndQuitsAtOnce) {
    TempDir dir;
    GameOptions o;
    o.headless = true;
    o.nullDevice = true;
    o.dataDir = (dir / "data").string();
    o.scene = "Meni scena";
    GameApp app(o);
    std::string error;
    ASSERT_TRUE(app.Start(&error)) << error;
    for (int i = 0; i < 3; ++i) {
        app.Step(1.0f / 60.0f);
    }
    PopUpManager* popUp = SC::popUpManager.get();
    ASSERT_NE(popUp, nullptr);
    ASSERT_TRUE(popUp->popUpMenu && popUp->popUpText && popUp->ok && popUp->cancel);
    EXPECT_TRUE(app.HandleCloseRequest());
    GameState::Reset();
}

} // namespace
