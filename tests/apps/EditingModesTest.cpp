/*
 * Enters the editing modes of the design scene and checks what each one switches: camera target,
 * sticker touches, open panels, list category and mode bar highlight. It also covers brush choice,
 * skin colour and the question asked before a shape change. The helpers read state from the scene
 * by object path, animator flag or active flag and return sets, so a comparison also proves that
 * nothing else is open or lit. Each test builds its own DesignScene and asserts started() before
 * it uses the managers in SC.
 */
#include "DesignSceneFixture.h"

#include "game/core/ParserPlacement.h"
#include "game/decorations/Stikerovanje.h"
#include "game/hand/SakaBase.h"
#include "game/menus/ApplicationManager.h"
#include "game/menus/Menu.h"
#include "game/menus/ModeManager.h"
#include "game/menus/PopUpManager.h"
#include "game/menus/ScrollManager.h"
#include "game/painting/FarbanjeManager.h"
#include "platform/anim/Animator.h"
#include "platform/input/RawInput.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <set>

namespace {

using Mode = GlobalEnum::NailMode;

// Object names under Canvas. OpenPanels looks at these alone, so a new panel has to be added here
// before the tests can notice it.
const std::vector<std::string> kPanels = {"SkinColorMenu", "NailMenu", "ColoringMenu", "OmbreMenu",
                                          "TattooMenu"};

// A panel counts as open when its animator's "IsOpen" flag is set. A missing panel or animator
// counts as closed, so a renamed object shows up only in a case that expects it open.
std::set<std::string> OpenPanels() {
    std::set<std::string> open;
    for (const std::string& name : kPanels) {
        GameObject* panel = GameObject::Find("Canvas/" + name);
        Animator* animator = panel != nullptr ? panel->GetComponent<Animator>() : nullptr;
        if (animator != nullptr && animator->GetBool("IsOpen")) {
            open.insert(name);
        }
    }
    return open;
}

// The enumerator names double as scene names: Brush is looked up as
// "Canvas/ModeBar/Mode_Brush/Selected". Renaming either side alone makes that mode read as unlit.
std::set<std::string> HighlightedModes() {
    std::set<std::string> lit;
    for (const std::string_view name : GlobalEnum::Names(Mode{})) {
        const GameObject* selected =
            GameObject::Find("Canvas/ModeBar/Mode_" + std::string(name) + "/Selected");
        if (selected != nullptr && selected->activeSelf()) {
            lit.insert(std::string(name));
        }
    }
    return lit;
}

// No case expects -100, so a missing camera fails the comparison instead of being dereferenced.
int CameraTarget() {
    const AnimationSaka* camera = GlobalVariables::GetAnimationSaka();
    return camera != nullptr ? camera->Target() : -100;
}

struct ModeCase {
    Mode mode;
    // The expected camera target depends on the model. A 3 here follows the last tapped finger,
    // which the test sets to 3; only the tattoo mode differs between hand (0) and foot (6).
    int handTarget;
    int footTarget;
    bool stickerTouches;
    std::set<std::string> panels;
    // The list category the mode's data step chooses ("" keeps the previous one).
    std::string category;
};

// Every mode entered from the skin colour mode, with the index finger (3) the last one tapped.
const std::vector<ModeCase> kModes = {
    {Mode::SkinColor, 0, 0, false, {"SkinColorMenu"}, ""},
    {Mode::NailShape, 0, 0, false, {"NailMenu"}, ""},
    {Mode::Ombre, 3, 3, false, {"OmbreMenu"}, "PATERNS"},
    {Mode::Stencil, 3, 3, false, {"ColoringMenu"}, "STENCIL"},
    {Mode::Brush, 3, 3, false, {"ColoringMenu"}, "LAKOVI"},
    {Mode::Jewling, 3, 3, true, {}, "CIRKONI"},
    {Mode::Sticker, 0, 0, true, {}, ""},
    {Mode::Ring, 0, 0, false, {}, ""},
    {Mode::Tattoo, 0, 6, false, {"TattooMenu"}, "TATTOO"},
};

} // namespace

TEST(EditingModesTest, EachModeSetsCameraTouchesPanelsAndCategory) {
    for (const bool hand : {true, false}) {
        DesignScene scene(hand, 1280, 720, "SkinColor");
        ASSERT_TRUE(scene.started());
        ApplicationManager* modes = SC::applicationManager.get();
        ASSERT_NE(modes, nullptr);
        for (const ModeCase& c : kModes) {
            // Uses the enumerator's value as an index into its names, which needs values that run
            // from zero without gaps in the order of the names.
            const std::string name(GlobalEnum::Names(Mode{})[static_cast<std::size_t>(c.mode)]);
            SCOPED_TRACE((hand ? "hand " : "foot ") + name);
            // Going back to skin colour gives each row the same starting mode, so the rows do not
            // depend on their order. The finger and the category are set afterwards, so this step
            // cannot overwrite them.
            modes->SetCategorySkinColor();
            ParserPlacement::lastPrstPresed = 3;
            // A marker that no mode chooses. If the row's category is empty, the marker must still
            // be there after the mode is entered.
            ModeManager::mode = "unchanged";
            modes->SetCategory(c.mode);
            scene.Frames(1);
            EXPECT_EQ(GlobalVariables::nailMode, c.mode);
            EXPECT_EQ(CameraTarget(), hand ? c.handTarget : c.footTarget);
            EXPECT_EQ(Stikerovanje::isInStikerovanjeMode, c.stickerTouches);
            EXPECT_EQ(OpenPanels(), c.panels);
            EXPECT_EQ(ModeManager::mode, c.category.empty() ? "unchanged" : c.category);
            EXPECT_EQ(HighlightedModes(), std::set<std::string>{name});
        }
    }
}

TEST(EditingModesTest, StencilAgainKeepsTheList) {
    DesignScene scene(true, 1280, 720, "SkinColor");
    ASSERT_TRUE(scene.started());
    SC::applicationManager->SetCategoryStencil();
    // Planted between two entries into the same mode. The first entry chooses "STENCIL", so if the
    // second repeated that step, "STICKERS" would be lost.
    ModeManager::mode = "STICKERS";
    SC::applicationManager->SetCategoryStencil();
    EXPECT_EQ(ModeManager::mode, "STICKERS");
    EXPECT_EQ(OpenPanels(), std::set<std::string>{"ColoringMenu"});
}

TEST(EditingModesTest, FirstBrushEntrySelectsTheMediumBrushOnly) {
    DesignScene scene(true, 1280, 720, "SkinColor");
    ASSERT_TRUE(scene.started());
    const FarbanjeManager* brushes = SC::farbanjeManager.get();
    ASSERT_NE(brushes, nullptr);
    ASSERT_NE(brushes->highlightedButton(), nullptr);
    EXPECT_EQ(brushes->highlightedButton()->name, "Brush_5"); // the start brush
    SC::applicationManager->SetCategoryBrush();
    ASSERT_NE(brushes->highlightedButton(), nullptr);
    // Only the first entry replaces the start brush with Brush_2. The end of the test shows the
    // other half: once Brush_4 is chosen, a later entry keeps it.
    EXPECT_EQ(brushes->highlightedButton()->name, "Brush_2");
    EXPECT_EQ(ModeManager::mode, "LAKOVI");
    // It opens the polish list; entering the mode again closes it.
    ASSERT_NE(SC::scrollManger.get(), nullptr);
    EXPECT_EQ(SC::scrollManger->lastRefreshed, "LAKOVI");
    EXPECT_TRUE(SC::menuManager->scrollMenu->IsOpen());
    SC::applicationManager->SetCategoryBrush();
    EXPECT_FALSE(SC::menuManager->scrollMenu->IsOpen());
    SC::menuManager->SetBrushSize(GameObject::Find("Canvas/ColoringMenu/Brush_4"));
    // Leaves through another mode, because entering the brush mode while already in it closes the
    // list and would not test a fresh entry.
    SC::applicationManager->SetCategoryNailShape();
    SC::applicationManager->SetCategoryBrush();
    EXPECT_EQ(brushes->highlightedButton()->name, "Brush_4");
}

namespace {

// Collects each brush whose animator has "Clicked" set. Returning a set lets the tests catch a
// ring left on the previous brush as well as one missing from the new brush.
std::set<std::string> RingedBrushes() {
    std::set<std::string> ringed;
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "Brush_" + std::to_string(i);
        GameObject* brush = GameObject::Find("Canvas/ColoringMenu/" + name);
        Animator* animator = brush != nullptr ? brush->GetComponent<Animator>() : nullptr;
        if (animator != nullptr && animator->GetBool("Clicked")) {
            ringed.insert(name);
        }
    }
    return ringed;
}

// The marked point size, "" while the sizes are closed.
std::string OpenPointSize() {
    // The sizes hang below Brush_3, and the holder's active flag tells whether they are open.
    const GameObject* holder = GameObject::Find("Canvas/ColoringMenu/Brush_3/Holder");
    if (holder == nullptr || !holder->activeSelf()) {
        return "";
    }
    std::string marked;
    for (const char* size : {"Large", "Medium", "Small"}) {
        // The mark is the first child of each size object. The lookup is not checked, so all three
        // sizes must exist with a child whenever the holder does.
        const Transform* mark = holder->transform().Find(size)->GetChild(0);
        if (mark->gameObject().activeSelf()) {
            // Appends instead of returning the first hit: with two marks lit the result would be
            // "LargeMedium", which matches no expected size.
            marked += size;
        }
    }
    return marked;
}

} // namespace

// The brush buttons go through the menu manager: the chosen brush wears the ring, and the point
// brush opens its sizes while it is chosen, coming back at the size chosen last.
TEST(EditingModesTest, BrushButtonsRingTheChosenBrushAndOpenThePointSizes) {
    DesignScene scene(true, 1280, 720, "Stencil");
    ASSERT_TRUE(scene.started());
    EXPECT_EQ(RingedBrushes(), std::set<std::string>{"Brush_5"}) << "the start brush";
    EXPECT_EQ(OpenPointSize(), "");
    struct Press {
        const char* button;
        const char* ringed;
        const char* size;
    };
    // The presses run in one scene and build on each other. Large is chosen second, Brush_1 then
    // closes the sizes, and the return to Brush_3 must show "Large", not the "Medium" it opened
    // with at first. Reordering the rows changes the expected sizes.
    for (const Press& p :
         {Press{"Brush_3", "Brush_3", "Medium"}, Press{"Brush_3/Holder/Large", "Brush_3", "Large"},
          Press{"Brush_1", "Brush_1", ""}, Press{"Brush_3", "Brush_3", "Large"},
          Press{"Brush_3/Holder/Small", "Brush_3", "Small"}, Press{"Brush_4", "Brush_4", ""}}) {
        SCOPED_TRACE(p.button);
        GameObject* button = GameObject::Find(std::string("Canvas/ColoringMenu/") + p.button);
        ASSERT_NE(button, nullptr);
        // Fires the button's bound handlers directly, so this covers the scene binding but not the
        // pointer hitting the button.
        button->GetComponent<Button>()->onClick.Invoke();
        EXPECT_EQ(RingedBrushes(), std::set<std::string>{p.ringed});
        EXPECT_EQ(OpenPointSize(), p.size);
    }
    // Reopening the panel re-applies the chosen brush; a point size survives it.
    SC::menuManager->SetBrushSize(GameObject::Find("Canvas/ColoringMenu/Brush_3"));
    SC::menuManager->ShowColoringPanel();
    EXPECT_EQ(RingedBrushes(), std::set<std::string>{"Brush_3"});
    // Small was the last point size pressed in the loop, before Brush_4 was chosen, so it has to
    // come back here.
    EXPECT_EQ(OpenPointSize(), "Small");
    // The scene started in the stencil mode, whose category is "STENCIL"; after the brush choice
    // the category is that of the brush mode.
    EXPECT_EQ(ModeManager::mode, "LAKOVI");
}

// Expects the same results as the Jewling row in kModes, but reached through the start option
// instead of a call to SetCategory.
TEST(EditingModesTest, StartUpModeTakesTheModeBarPath) {
    DesignScene scene(true, 1280, 720, "Jewling");
    ASSERT_TRUE(scene.started());
    EXPECT_TRUE(Stikerovanje::isInStikerovanjeMode);
    EXPECT_EQ(ModeManager::mode, "CIRKONI");
    EXPECT_EQ(HighlightedModes(), std::set<std::string>{"Jewling"});
}

// Keys 1 to 9 open the modes in the mode bar's order.
TEST(EditingModesTest, DigitKeysPickTheModes) {
    DesignScene scene(true, 1280, 720, "SkinColor");
    ASSERT_TRUE(scene.started());
    // The scene already starts in SkinColor, so '1' comes last, when the Tattoo mode is lit and
    // the key has something to change.
    for (const auto& [key, mode] :
         {std::pair{'5', "Brush"}, std::pair{'9', "Tattoo"}, std::pair{'1', "SkinColor"}}) {
        // The key stays down for one frame so that the game can see it, and a second frame passes
        // after the release before the next key.
        RawInput::PressKey(key);
        scene.Frames(1);
        RawInput::ReleaseKey(key);
        scene.Frames(1);
        EXPECT_EQ(HighlightedModes(), std::set<std::string>{mode}) << key;
    }
}

TEST(EditingModesTest, SkinColourTintsTheModelInUse) {
    for (const bool hand : {true, false}) {
        SCOPED_TRACE(hand ? "hand" : "foot");
        DesignScene scene(hand, 1280, 720, "SkinColor");
        ASSERT_TRUE(scene.started());
        SC::menuManager->SetSkinColor(2);
        // The choice has to arrive in two places: the index stored with the model and the tint of
        // the material on the mesh shown. The hand and the foot keep that mesh under different
        // names.
        EXPECT_EQ(SakaBase::sakaItem->bojaKozeIndex, 2);
        const GameObject* skin = GameObject::Find(hand ? "femaleHand" : "Foot02/Mesh");
        ASSERT_NE(skin, nullptr);
        const Renderer* renderer = skin->GetComponent<Renderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMaterial()->color(), ParserPlacement::getSakaColor(2));
    }
}

TEST(EditingModesTest, ShapeChangeOnDecoratedNailsAsksFirst) {
    DesignScene scene(true, 1280, 720, "NailShape");
    ASSERT_TRUE(scene.started());
    MenuManager* menu = SC::menuManager.get();
    PopUpManager* popUp = SC::popUpManager.get();
    ASSERT_NE(popUp, nullptr);
    menu->SetNailShape("New3");
    EXPECT_EQ(SakaBase::sakaItem->noktiShape, "New3");
    EXPECT_FALSE(popUp->isOpen()) << "bare nails change at once";

    // A sticker on the index nail and a stone on the thumb: the change asks; Cancel keeps all.
    GameObject* sticker = GameObject::Create(
        "Sticker", &GameObject::Find("2IndexEdgeNAIL_OBJ/StikerHolder")->transform());
    // Plain objects without components are enough here: being a child of a nail's holder is what
    // makes them decorations for this check.
    GameObject* stone = GameObject::Create(
        "Stone", &GameObject::Find("1ThumbEdgeNAIL_OBJ/CirkonHolder")->transform());
    menu->SetNailShape("New5");
    scene.Frames(2);
    EXPECT_TRUE(popUp->isOpen());
    EXPECT_EQ(popUp->idOfMessage, PopUpManager::kChangeNail);
    popUp->ClosePopUp();
    scene.Frames(2);
    // Cancelling keeps the earlier shape. The pointer comparisons that follow show that the same
    // objects survive, not new ones under the same names.
    EXPECT_EQ(SakaBase::sakaItem->noktiShape, "New3");
    EXPECT_EQ(GameObject::Find("2IndexEdgeNAIL_OBJ/StikerHolder/Sticker"), sticker);
    EXPECT_EQ(GameObject::Find("1ThumbEdgeNAIL_OBJ/CirkonHolder/Stone"), stone);

    // OK changes the shape and removes every decoration.
    menu->SetNailShape("New5");
    // Confirms with no frame in between, so the pending shape has to be known as soon as
    // SetNailShape returns.
    popUp->ClickedOk();
    scene.Frames(2);
    EXPECT_FALSE(popUp->isOpen());
    EXPECT_EQ(SakaBase::sakaItem->noktiShape, "New5");
    // Looks the decorations up by path again; the pointers taken above must not be used once the
    // objects are removed.
    EXPECT_EQ(GameObject::Find("2IndexEdgeNAIL_OBJ/StikerHolder/Sticker"), nullptr);
    EXPECT_EQ(GameObject::Find("1ThumbEdgeNAIL_OBJ/CirkonHolder/Stone"), nullptr);
    EXPECT_FALSE(SC::stikerManager->HaveCirkonStiker());
}
