// Rings on the fingers: the slot component, the taps of the ring mode and the nail's record.

#include "game/decorations/Jewel.h"
#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "game/core/JewelItem.h"
#include "game/core/SC.h"
#include "game/decorations/Jewelovanje.h"
#include "game/hand/NokatBase.h"
#include "game/menus/MenuManager.h"
#include "platform/input/RawInput.h"
#include "platform/io/Application.h"
#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 240;

// Ordered from thumb to pinky, so entry i names nail i + 1. Only the hand uses these; each nail of
// the foot is called "Mesh".
const std::array<std::string, 5> kHandNails = {"1ThumbEdgeNAIL_OBJ", "2IndexEdgeNAIL_OBJ",
                                               "3MiddleEdgeNAIL_OBJ", "4RingEdgeNAIL_OBJ",
                                               "5PinkyEdgeNAIL_OBJ"};
// Used for both models: entry 3 becomes "RingFinger1_R" on the hand and "Leg_Toe_Ring01_R" on the
// foot.
const std::array<std::string, 5> kToes = {"Thumb", "Index", "Middle", "Ring", "Pinky"};

// Makes a ring record with three different materials, so their order can be checked. The mesh has
// to be a child name of the RingsMesh library for the ring to be found there. Without a stone the
// list of stones stays empty.
std::shared_ptr<JewelItem> Ring(const std::string& mesh, bool withStone) {
    auto ring = std::make_shared<JewelItem>();
    ring->idJewel = "jewel_" + mesh;
    ring->mesh = mesh;
    ring->materialDragulj0 = "Ring_Gold";
    ring->materialDragulj1 = "Ring_Silver";
    ring->materialDragulj2 = "Ring_StoneClear";
    if (withStone) {
        auto stone = std::make_shared<CirkonItem>();
        stone->mesh = "Gem_A";
        stone->baseColor = Color(0.8f, 0.1f, 0.2f, 1.0f);
        ring->listCirkon.push_back(stone);
    }
    return ring;
}

// Builds a parent whose children are named after their meshes. Each child gets a Mesh object of
// its own, so comparing mesh pointers tells which child a ring was taken from.
GameObject* Library(const std::string& name, std::initializer_list<const char*> meshes) {
    GameObject* library = GameObject::Create(name);
    for (const char* mesh : meshes) {
        GameObject* child = GameObject::Create(mesh, &library->transform());
        child->AddComponent<MeshFilter>().sharedMesh = std::make_shared<Mesh>(mesh);
    }
    return library;
}

// Adds a named child with an empty mesh filter and a single material, so a test can tell what
// showing a ring has filled in.
void Part(Transform& slot, const std::string& name) {
    GameObject* part = GameObject::Create(name, &slot);
    part->AddComponent<MeshFilter>();
    part->AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>("Gem"));
}

// The hand's or the foot's chain of bones with a nail on each finger and a ring slot on the
// first bone of the four after the thumb, as the models are laid out: the slots 4 units apart in
// front of a camera that looks along +z.
class RingScene {
public:
    explicit RingScene(bool hand) {
        RawInput::Reset();
        GameState::Reset();
        GlobalVariables::isModelNail = hand;
        // Set after the reset, like the model flag, because taps on rings count only in this mode.
        GlobalVariables::nailMode = GlobalEnum::NailMode::Ring;
        Application::SetAssetsPath(NA_ASSET_DIR);
        Screen::SetSize(kWidth, kHeight);
        runtime.CreateScene("FARBANJE scena", 1);
        runtime.SetInputHook([] { RawInput::NewFrame(); });
        // Both libraries exist before any slot does, because a Jewel ends up holding a reference
        // to the object named RingsMesh.
        Library("RingsMesh", {"Ring_A", "Ring_B"});
        Library("RhinestonesMesh", {"Gem_A"});
        // Where the menus look for the editor camera of each model.
        GameObject* rig = GameObject::Create(hand ? "GlavnaKamera holder" : "RoomFoot");
        // The foot's camera sits one level deeper: RoomFoot, HolderCamera, SceneCamera, against
        // GlavnaKamera holder, Main Camera for the hand.
        if (!hand) {
            rig = GameObject::Create("HolderCamera", &rig->transform());
        }
        GameObject* eye =
            GameObject::Create(hand ? "Main Camera" : "SceneCamera", &rig->transform());
        eye->transform().SetPosition({0, 0, -20});
        camera = &eye->AddComponent<Camera>();
        GameObject* model = GameObject::Create(hand ? "3DHand" : "Foot02");
        for (std::size_t i = 0; i < 5; ++i) {
            BuildFinger(model->transform(), i, hand);
        }
        GameObject* holder = GameObject::Create("ScriptsHolder");
        jewelovanje = &holder->AddComponent<Jewelovanje>();
        (hand ? jewelovanje->kameraNail : jewelovanje->kameraFoot) = camera;
        SC::jewelovanje = jewelovanje;
        menu = &GameObject::Create("Menu")->AddComponent<MenuManager>();
        // An empty object is enough for the edit bar, since the tests read only its active flag.
        menu->jewelEditComandHolder = GameObject::Create("JewelEditComandHolder");
        SC::menuManager = menu;
        // The managers, the bar and the slots are all in place before this first step, and the
        // tests start from its result.
        runtime.Step();
    }
    // Input, game state and screen size are static and would otherwise carry over into the next
    // test.
    ~RingScene() {
        RawInput::Reset();
        GameState::Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    RingScene(const RingScene&) = delete;
    RingScene& operator=(const RingScene&) = delete;

    // Slots count from 0 and start at the second finger, so slot k belongs to nail k + 2 and k
    // runs from 0 to 3.
    Jewel& slot(int k) const { return *slots[static_cast<std::size_t>(k)]; }
    // Nothing is checked for null here, so the name must be one of the two parts made for each
    // slot, "RingWithStone" or "Rhinestone".
    Renderer& part(int k, const std::string& name) const {
        return *slot(k).transform().Find(name)->gameObject().GetComponent<Renderer>();
    }

    // Projects the world point to the screen and clicks there. Press and release get a step each,
    // so that the scene sees one frame with the button down and a later one with it up.
    void Tap(Vector3 world) {
        const Vector3 at = camera->WorldToScreenPoint(world);
        RawInput::SetPointerPosition({at.x, at.y});
        RawInput::PressButton(0);
        runtime.Step();
        RawInput::ReleaseButton(0);
        runtime.Step();
    }

    // Declared before the runtime, so it is constructed first and destroyed last and captures
    // messages for the runtime's whole life.
    LogCapture log;
    Runtime runtime;
    Camera* camera = nullptr;
    Jewelovanje* jewelovanje = nullptr;
    MenuManager* menu = nullptr;
    // Entry i is nail i + 1, while entry k of the slots is the ring of nail k + 2; BuildFinger
    // fills both arrays.
    std::array<NokatBase*, 5> nails{};
    std::array<Jewel*, 4> slots{};

private:
    // Hand: Finger1 -> Finger2 -> Finger3 -> nail; foot: Toe01 -> Toe02 -> "Mesh" (the nail).
    void BuildFinger(Transform& model, std::size_t i, bool hand) {
        const std::string base = hand ? kToes[i] + "Finger" : "Leg_Toe_" + kToes[i];
        GameObject* first = GameObject::Create(base + (hand ? "1_R" : "01_R"), &model);
        // Spreads the fingers along x at -8, -4, 0, 4 and 8. The slots hang on the last four, and
        // their boxes, 2 units wide, leave 2 units free between neighbours.
        first->transform().SetPosition({static_cast<float>(i) * 4.0f - 8.0f, 0, 0});
        Transform* bone =
            &GameObject::Create(base + (hand ? "2_R" : "02_R"), &first->transform())->transform();
        if (hand) {
            bone = &GameObject::Create(base + "3_R", bone)->transform();
        }
        GameObject* nail = GameObject::Create(hand ? kHandNails[i] : "Mesh", bone);
        nail->AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>("Nail"));
        nails[i] = &nail->AddComponent<NokatBase>();
        // The thumb gets its bones and nail but no ring slot, which is why there are five nails
        // and four slots.
        if (i == 0) {
            return;
        }
        // The number in the name is the slot's, not the finger's: the fourth finger, i = 3, gets
        // "RingInstanca_2" or, on the foot, "RingInstancaFoot_2".
        const std::string name =
            std::string(hand ? "RingInstanca_" : "RingInstancaFoot_") + std::to_string(i - 1);
        GameObject* slot = GameObject::Create(name, &first->transform());
        slot->SetLayer(16);
        slot->AddComponent<BoxCollider>().size = {2, 2, 2};
        Part(slot->transform(), "RingWithStone");
        Part(slot->transform(), "Rhinestone");
        // Added last, so that the collider and both parts are already there when the component
        // comes to life. The collider matters: without one a Jewel is treated as a preview and
        // does not hide its parts.
        slots[i - 1] = &slot->AddComponent<Jewel>();
    }
};

TEST(JewelTest, SlotsStartHiddenAndAPreviewWithoutABoxKeepsWhatItShows) {
    RingScene scene(true);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(scene.part(k, "RingWithStone").enabled());
        EXPECT_FALSE(scene.part(k, "Rhinestone").enabled());
        EXPECT_EQ(scene.slot(k).GetJewel(), nullptr);
    }
    GameObject* preview = GameObject::Create("RingInterface_Origin");
    Part(preview->transform(), "RingWithStone");
    Part(preview->transform(), "Rhinestone");
    Jewel& jewel = preview->AddComponent<Jewel>();
    // No step has run since the component was added, so this shows that adding it leaves the part
    // visible.
    EXPECT_TRUE(preview->transform()
                    .Find("RingWithStone")
                    ->gameObject()
                    .GetComponent<Renderer>()
                    ->enabled());
    // RemoveJewel logs the object's name, so the absence of this line shows that the preview was
    // not cleared on the way.
    EXPECT_FALSE(scene.log.Contains(LogType::Log, "RemoveJewel RingInterface_Origin"));
    EXPECT_EQ(jewel.ringsMesh.get(), GameObject::Find("RingsMesh"));
}

// What a shown ring takes from its record, with and without a stone.
TEST(JewelTest, ShowingARingTakesItsMeshMaterialsAndStone) {
    struct Case {
        bool withStone;
        bool gemShown;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.withStone);
        // A new scene for each case, so the stone shown in the first cannot affect the second.
        RingScene scene(true);
        // Ring_B is the second child of the library, so taking simply the first mesh would fail.
        const auto record = Ring("Ring_B", c.withStone);
        scene.slot(2).SetJewel(record);
        Renderer& ring = scene.part(2, "RingWithStone");
        Renderer& gem = scene.part(2, "Rhinestone");
        EXPECT_TRUE(ring.enabled());
        EXPECT_EQ(gem.enabled(), c.gemShown);
        // Compares pointers: the slot uses the library's own mesh, not a duplicate with the same
        // name.
        EXPECT_EQ(ring.gameObject().GetComponent<MeshFilter>()->sharedMesh,
                  GameObject::Find("RingsMesh/Ring_B")->GetComponent<MeshFilter>()->sharedMesh);
        // Stops the test on a wrong count, because the lines below index the materials from 0 to
        // 2.
        ASSERT_EQ(ring.materials.size(), 3u);
        EXPECT_EQ(ring.materials[0]->name, "Ring_Gold");
        EXPECT_EQ(ring.materials[1]->name, "Ring_Silver");
        EXPECT_EQ(ring.materials[2]->name, "Ring_StoneClear");
        if (c.withStone) {
            EXPECT_EQ(gem.gameObject().GetComponent<MeshFilter>()->sharedMesh->name, "Gem_A");
            EXPECT_EQ(gem.material()->GetColor("_BaseColor"), record->listCirkon[0]->baseColor);
        }
        // The slot hands back the very record it was given, not a copy.
        EXPECT_EQ(scene.slot(2).GetJewel(), record);
        // Showing a ring makes it the active one.
        EXPECT_EQ(scene.jewelovanje->activeJewel(), &scene.slot(2).gameObject());
    }
}

TEST(JewelTest, RemovedRingGivesNoneButKeepsItsRecordAndShowingAgainReplacesIt) {
    RingScene scene(true);
    const auto first = Ring("Ring_A", true);
    scene.slot(0).SetJewel(first);
    scene.slot(0).RemoveJewel();
    EXPECT_TRUE(scene.log.Contains(LogType::Log, "RemoveJewel RingInstanca_0"));
    // The record is still in dataItem after the removal, so GetJewel must depend on whether the
    // ring is shown and not just return the field. Code that reads dataItem directly would still
    // see the removed ring.
    EXPECT_EQ(scene.slot(0).GetJewel(), nullptr);
    EXPECT_EQ(scene.slot(0).dataItem, first);
    EXPECT_FALSE(scene.part(0, "RingWithStone").enabled());
    EXPECT_FALSE(scene.part(0, "Rhinestone").enabled());
    const auto second = Ring("Ring_B", false);
    scene.slot(0).SetJewel(second);
    EXPECT_EQ(scene.slot(0).GetJewel(), second);
}

TEST(JewelTest, TapsCountOnlyInTheRingModeOnAShownRing) {
    RingScene scene(true);
    // Showing the ring also makes slot 1 the active one, which is the state the ignored taps below
    // must leave alone.
    scene.slot(1).SetJewel(Ring("Ring_A", true));
    GameObject& bar = *scene.menu->jewelEditComandHolder;
    const Vector3 shown = scene.slot(1).transform().position();
    const Vector3 hidden = scene.slot(3).transform().position();

    // Outside the ring mode, or when the press was on the interface, nothing changes.
    for (const bool inRingModeOnGui : {false, true}) {
        // Each pass breaks one condition only: the first is in brush mode with the interface
        // untouched, the second in ring mode with the press on the interface.
        GlobalVariables::nailMode =
            inRingModeOnGui ? GlobalEnum::NailMode::Ring : GlobalEnum::NailMode::Brush;
        GlobalVariables::clickedOnGUI = inRingModeOnGui;
        // The hidden slot is tapped on purpose: if the tap counted, it would hide the bar and
        // clear the active ring, so being ignored is visible.
        scene.Tap(hidden);
        EXPECT_TRUE(bar.activeSelf());
        EXPECT_EQ(scene.jewelovanje->activeJewel(), &scene.slot(1).gameObject());
    }
    GlobalVariables::clickedOnGUI = false;
    GlobalVariables::nailMode = GlobalEnum::NailMode::Ring;
    // A hidden slot hides the bar and leaves no ring active; a shown one becomes active.
    scene.Tap(hidden);
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_EQ(scene.jewelovanje->activeJewel(), nullptr);
    scene.Tap(shown);
    EXPECT_EQ(scene.jewelovanje->activeJewel(), &scene.slot(1).gameObject());
    // Acts on the active ring, so slot 1 is emptied without being named.
    scene.jewelovanje->RemoveJewel();
    EXPECT_EQ(scene.slot(1).GetJewel(), nullptr);
}

TEST(JewelTest, RemoveWithNoActiveRingDoesNothing) {
    RingScene scene(true);
    scene.slot(0).SetJewel(Ring("Ring_A", true));
    GlobalVariables::nailMode = GlobalEnum::NailMode::Ring;
    scene.Tap({0, 100, 0}); // nothing there: no ring is active
    // The removal below tests the empty case only if this holds, so the test stops here otherwise.
    ASSERT_EQ(scene.jewelovanje->activeJewel(), nullptr);
    scene.jewelovanje->RemoveJewel();
    EXPECT_NE(scene.slot(0).GetJewel(), nullptr);
    // Having no active ring is a normal state: the call leaves the shown ring in place and logs no
    // error.
    EXPECT_EQ(scene.log.Messages(LogType::Error).size(), 0u);
}

// Which slot each nail records and restores, on both models; the thumb and a copy carry none.
TEST(JewelTest, NailsRecordAndRestoreTheRingOfTheirOwnSlot) {
    for (const bool hand : {true, false}) {
        SCOPED_TRACE(hand ? "hand" : "foot");
        RingScene scene(hand);
        // Slot 2 belongs to nail 4 (the ring finger, the fourth toe).
        const auto ring = Ring("Ring_A", true);
        scene.slot(2).SetJewel(ring);
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i + 1);
            // Index 3 is nail 4, the owner of slot 2; the other four nails, the thumb included,
            // must report no ring.
            EXPECT_EQ(scene.nails[i]->GetNokatItem(false)->jewel, i == 3 ? ring : nullptr);
        }
        // With true the same nail that has just reported the ring leaves it out, so a copied
        // design does not bring the ring along.
        EXPECT_EQ(scene.nails[3]->GetNokatItem(true)->jewel, nullptr);
        // A thumb record with a ring shows none; nail 2's ring goes to slot 0.
        auto thumb = std::make_shared<NokatItem>(1);
        thumb->jewel = Ring("Ring_B", false);
        scene.nails[0]->SetNokat(thumb, false);
        auto index = std::make_shared<NokatItem>(2);
        index->jewel = Ring("Ring_B", false);
        scene.nails[1]->SetNokat(index, false);
        EXPECT_EQ(scene.slot(0).GetJewel(), index->jewel);
        // The thumb's ring must not end up in the last slot either, as it could if its missing
        // slot number wrapped round.
        EXPECT_EQ(scene.slot(3).GetJewel(), nullptr);
        EXPECT_EQ(scene.nails[0]->GetNokatItem(false)->jewel, nullptr);
        // Clearing through the nail empties the slot that belongs to it, here slot 0 for nail 2.
        scene.nails[1]->ClearJewel();
        EXPECT_EQ(scene.slot(0).GetJewel(), nullptr);
    }
}

} // namespace
