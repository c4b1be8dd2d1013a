/*
 * Drives the menu, pop-up and list managers directly, without pointer input, and reads the outcome
 * from nail textures, Animator flags, captured log lines and global state. Each test builds its
 * own DesignScene and asserts that it started before it uses the managers reached through SC.
 * Effects that take time are checked only after stepping frames, so the frame counts are part of
 * the tests.
 */
#include "DesignSceneFixture.h"

#include "game/core/ParserPlacement.h"
#include "game/core/SaveEvents.h"
#include "game/hand/NokatBase.h"
#include "game/menus/Menu.h"
#include "game/menus/PopUpManager.h"
#include "game/menus/ScrollManager.h"
#include "game/painting/FarbanjeManager.h"
#include "platform/anim/Animator.h"
#include "platform/log/Debug.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <filesystem>
#include <fstream>

// The editor's whole-nail commands in the design scene: the copy panel, the resets after their
// questions and the finish question.

namespace {

// Builds the button's scene path from the model and the finger, so (false, 3) looks up
// "Canvas/CopyMenu/CopyBtnsFoot/CopyToe_3".
GameObject& CopyButton(bool hand, int finger) {
    const std::string name = std::string(hand ? "Canvas/CopyMenu/CopyBtnsNail/CopyNail_"
                                              : "Canvas/CopyMenu/CopyBtnsFoot/CopyToe_") +
                             std::to_string(finger);
    GameObject* button = GameObject::Find(name);
    EXPECT_NE(button, nullptr) << name;
    return *button;
}

// Nails count from 1 here. The reference is to the nail's own texture, so filling it changes the
// design itself.
Texture2D& NailPainting(int nail) {
    return *ParserPlacement::getSakaObject(nail)->GetComponent<NokatBase>()->GetTexCrtanje();
}

// Overwrites all width times height pixels through data(), without going through the brush.
void FillTexture(Texture2D& tex, Color32 colour) {
    std::fill(tex.data(), tex.data() + tex.width() * tex.height(), colour);
    tex.Apply(false);
}

// Counts only messages equal to the whole line; a longer message that contains it does not count.
std::size_t CountLines(const LogCapture& log, std::string_view line) {
    const auto lines = log.Messages(LogType::Log);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

bool PasteLineShown(GameObject& button) {
    return button.transform().Find("Paste")->gameObject().GetComponent<LineRenderer>()->enabled();
}

TEST(NailCommandsTest, CopyingANailPastesItOnceAndCancelsOnTheSource) {
    for (const bool hand : {true, false}) {
        SCOPED_TRACE(hand ? "hand" : "foot");
        DesignScene scene(hand);
        ASSERT_TRUE(scene.started());
        MenuManager& menu = *SC::menuManager;
        // Gives the source a colour that the other nails lack, so a copy can be told from an
        // untouched nail.
        FillTexture(NailPainting(2), {200, 20, 60, 255});
        menu.Copy();
        scene.Frames(2);
        ASSERT_TRUE(GameObject::Find("Canvas/CopyMenu/Card") != nullptr);
        EXPECT_TRUE(CopyButton(hand, 3).GetComponent<Animator>()->GetBool("Open"));
        EXPECT_FALSE((hand ? menu.copyBtnsHolderFoot : menu.copyBtnsHolderNail)->activeSelf())
            << "the other model's buttons";

        // Capturing starts once the panel is open, so the count below covers just the button
        // presses.
        LogCapture log;
        // The first press picks the source: copyActiveState becomes 2 and the paste lines show on
        // the other nails but not on nail 2.
        menu.CopyFromFinger(&CopyButton(hand, 2));
        EXPECT_EQ(menu.copyActiveState, 2);
        EXPECT_FALSE(PasteLineShown(CopyButton(hand, 2)));
        EXPECT_TRUE(PasteLineShown(CopyButton(hand, 4)));
        EXPECT_TRUE(CopyButton(hand, 4).GetComponent<Animator>()->GetBool("Paste"));
        // The second press, on another nail, pastes there and ends the copy, which puts the state
        // back to 0.
        menu.CopyFromFinger(&CopyButton(hand, 4));
        EXPECT_EQ(CountLines(log, "LoadTextureFromHand"), 1u) << "one copy";
        EXPECT_EQ(PixelsOf(NailPainting(4)), PixelsOf(NailPainting(2)));
        // Equal pixels alone would also pass if both nails shared one texture, and later strokes
        // would then show on both.
        EXPECT_NE(&NailPainting(4), &NailPainting(2)) << "the target has its own texture";
        EXPECT_EQ(menu.copyActiveState, 0);
        EXPECT_TRUE(GlobalVariables::designChanged);
        for (int finger = 1; finger <= 5; ++finger) {
            EXPECT_FALSE(PasteLineShown(CopyButton(hand, finger))) << finger;
        }

        log.Clear();
        // With the state back at 0, this press makes nail 3 the source, and the same button again
        // cancels.
        menu.CopyFromFinger(&CopyButton(hand, 3));
        menu.CopyFromFinger(&CopyButton(hand, 3));
        EXPECT_EQ(CountLines(log, "LoadTextureFromHand"), 0u) << "the source twice copies nothing";
        EXPECT_EQ(menu.copyActiveState, 0);
        // Nail 3 was never a target, so it must still differ from the filled nail 2.
        EXPECT_NE(PixelsOf(NailPainting(3)), PixelsOf(NailPainting(2)));

        menu.CloseCopy();
        scene.Frames(20);
        EXPECT_EQ(GameObject::Find("Canvas/CopyMenu/Card"), nullptr) << "hidden after its clip";
    }
}

TEST(NailCommandsTest, TheFingerButtonsSitBesideTheirNailsAtEveryScreenSize) {
    struct Case {
        bool hand;
        int width;
        int height;
    };
    for (const Case c : {Case{true, 1280, 720}, Case{true, 1920, 1080}, Case{true, 720, 1280},
                         Case{false, 1280, 720}, Case{false, 1920, 1080}, Case{false, 720, 1280}}) {
        SCOPED_TRACE(std::string(c.hand ? "hand " : "foot ") + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        DesignScene scene(c.hand, c.width, c.height);
        ASSERT_TRUE(scene.started());
        SC::menuManager->Copy();
        scene.Frames(200); // the camera's flight to the copy view
        for (int finger = 1; finger <= 5; ++finger) {
            // A cast to a reference throws std::bad_cast if the button has no RectTransform, so
            // the test fails instead of measuring a wrong box.
            const auto& rect = dynamic_cast<RectTransform&>(CopyButton(c.hand, finger).transform());
            const Rect box = rect.worldRect();
            // The nail's world position is projected to screen pixels, so it can be compared with
            // the button's box.
            const Vector2 nail =
                scene.camera()
                    .WorldToScreenPoint(
                        ParserPlacement::getSakaObject(finger)->transform().position())
                    .xy();
            const Vector2 centre(box.xMin() + box.width * 0.5f, box.yMin() + box.height * 0.5f);
            // The limit grows with the button: one 50 pixels high may have its centre up to 80
            // pixels from the nail.
            EXPECT_LT(Vector2::Distance(centre, nail), 1.6f * box.height) << finger;
            EXPECT_GE(box.xMin(), 0.0f) << finger;
            EXPECT_LE(box.xMax(), static_cast<float>(c.width)) << finger;
            EXPECT_GE(box.yMin(), 0.0f) << finger;
            EXPECT_LE(box.yMax(), static_cast<float>(c.height)) << finger;
        }
    }
}

TEST(NailCommandsTest, ClosingTheCopyPanelWhilePaintingBringsBackTheBrushesAndTheBottle) {
    DesignScene scene(true);
    ASSERT_TRUE(scene.started());
    MenuManager& menu = *SC::menuManager;
    // Taken before the panel opens, so the same Animator is read on both sides of the change.
    Animator& bottle = *SC::farbanjeManager->GetBocicaObject()->GetComponent<Animator>();
    menu.Copy();
    EXPECT_FALSE(menu.coloringMenu->IsOpen());
    EXPECT_FALSE(bottle.GetBool("IsOpen"));
    menu.CloseCopy();
    EXPECT_TRUE(menu.coloringMenu->IsOpen());
    EXPECT_TRUE(bottle.GetBool("IsOpen"));
}

TEST(NailCommandsTest, TheResetsClearAfterTheirQuestions) {
    DesignScene scene(true);
    ASSERT_TRUE(scene.started());
    PopUpManager& popUp = *SC::popUpManager;
    // Nail 1's untouched pixels stand for every blank nail below, so this must be read before any
    // fill and relies on all five starting alike.
    const std::vector<Color32> blank = PixelsOf(NailPainting(1));
    // The single reset acts on the nail in view, so nail 3 has to be zoomed to before asking.
    scene.ZoomTo(3);
    FillTexture(NailPainting(3), {10, 200, 90, 255});
    // Nail 5 is the control: it must survive the single reset, and it gives the reset of all nails
    // something to clear.
    FillTexture(NailPainting(5), {10, 200, 90, 255});

    popUp.ShowMessageResetNail();
    popUp.ClosePopUp();
    EXPECT_NE(PixelsOf(NailPainting(3)), blank) << "Cancel keeps the nail";
    popUp.ShowMessageResetNail();
    popUp.ClickedOk();
    EXPECT_EQ(PixelsOf(NailPainting(3)), blank) << "the current nail";
    EXPECT_NE(PixelsOf(NailPainting(5)), blank) << "only the current nail";

    popUp.ShowMessageResetAllNail();
    popUp.ClickedOk();
    for (int nail = 1; nail <= 5; ++nail) {
        EXPECT_EQ(PixelsOf(NailPainting(nail)), blank) << nail;
    }
    EXPECT_TRUE(GlobalVariables::designChanged);
}

TEST(NailCommandsTest, FinishLeavesOnlyAfterAFinishedSave) {
    // ok is the answer given, saveFails blocks the folder beforehand, saved says whether the
    // design file must exist at the end, and leaves whether scene 0 must be requested.
    struct Case {
        const char* name;
        bool ok;
        bool saveFails;
        bool saved;
        bool leaves;
    };
    for (const Case c : {Case{"OK saves, then leaves", true, false, true, true},
                         Case{"Cancel leaves without saving", false, false, false, true},
                         Case{"a failed save stays", true, true, false, false}}) {
        SCOPED_TRACE(c.name);
        DesignScene scene(true);
        ASSERT_TRUE(scene.started());
        const std::filesystem::path data = scene.dir() / "data";
        const std::filesystem::path design = data / "Save/XML/SakaSave2.xml";
        if (c.saveFails) {
            // A file where the save's folder belongs.
            std::filesystem::remove_all(data / "Save/XML");
            // The directory has to be gone first, since a file cannot be opened for writing under
            // a directory's name. The unnamed stream closes at the end of this statement, so the
            // file is in place before the save starts.
            std::ofstream(data / "Save/XML") << "in the way";
        }
        LogCapture log;
        PopUpManager& popUp = *SC::popUpManager;
        popUp.SaveBeforeFinish();
        ASSERT_TRUE(popUp.isOpen());
        EXPECT_EQ(popUp.idOfMessage, PopUpManager::kSaveBeforeFinish);
        EXPECT_EQ(popUp.popUpText->text, PopUpManager::TextOf(PopUpManager::kSaveBeforeFinish));
        if (c.ok) {
            popUp.ClickedOk();
            // OK only starts the save; -1 means that no scene has been requested yet.
            EXPECT_EQ(GlobalVariables::sceneToLoad, -1) << "not before the save has finished";
            if (!c.saveFails) {
                // A second request during the save must not open the question again, and the OK
                // after it must not upset the finish under way.
                popUp.SaveBeforeFinish();
                EXPECT_FALSE(popUp.isOpen()) << "not asked again while finishing";
                popUp.ClickedOk();
            }
        } else {
            popUp.ClosePopUp();
        }
        // Gives the save and the leaving time to run to their end before the results are read.
        scene.Frames(90);
        EXPECT_FALSE(SaveEvents::saveRunning());
        EXPECT_EQ(std::filesystem::exists(design), c.saved);
        // Cancel also ends at 0 but with no design file, while the failed save stays at -1.
        EXPECT_EQ(GlobalVariables::sceneToLoad, c.leaves ? 0 : -1);
        if (!c.leaves) {
            EXPECT_FALSE(SC::menuManager->finishing()) << "the finish may be asked for again";
            EXPECT_EQ(CountLines(log, "The design was not saved: the save folder is not a folder."),
                      1u)
                << "the alert says why";
        }
    }
}

TEST(NailCommandsTest, RemovingAStickerBuildsTheListAgain) {
    struct Case {
        const char* mode;
        const char* list;
    };
    for (const Case c : {Case{"Sticker", "STICKERS"}, Case{"Jewling", "CIRKONI"}}) {
        SCOPED_TRACE(c.mode);
        DesignScene scene(true, 1280, 720, c.mode);
        ASSERT_TRUE(scene.started());
        ScrollManager& lists = *SC::scrollManger;
        // Wrapping one side in std::string compares the text; two plain char pointers would
        // compare addresses.
        c.list == std::string("STICKERS") ? lists.RefreshStickers() : lists.RefreshRhinestones();
        scene.Frames(2);
        // Held as an ObjectRef because it is asked about the card after the card has been
        // destroyed, which a raw pointer could not answer.
        const ObjectRef<GameObject> card(
            GameObject::Find("Canvas/ScrollMenu/Scroll View/Viewport/Content/ITEM_0"));
        ASSERT_TRUE(card);
        SC::menuManager->RemoveSticker();
        scene.Frames(2);
        EXPECT_TRUE(card.destroyed()) << "the old cards went";
        // The new card has the old one's name, so finding it proves a rebuild only together with
        // the destroyed check above.
        EXPECT_NE(GameObject::Find("Canvas/ScrollMenu/Scroll View/Viewport/Content/ITEM_0"),
                  nullptr);
        // Both lists use the same card path, so this is what tells which was rebuilt: "Jewling"
        // must give CIRKONI, not STICKERS.
        EXPECT_EQ(lists.lastRefreshed, c.list);
    }
}

} // namespace
