// Rings in a saved design on the real design scene: what the nails capture is what a reopened
// design puts back, slot by slot, on both models.

#include "DesignSceneFixture.h"
#include "DevKeys.h"

#include "game/core/JewelItem.h"
#include "game/decorations/Jewel.h"
#include "game/hand/NokatBase.h"
#include "game/storage/Parser.h"
#include "platform/io/Application.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

#include <array>
#include <optional>

namespace {

// Finds the slot by name on each call, so it also works after the scene has been loaded again,
// when references taken earlier no longer point at live objects.
Jewel& Slot(bool hand, int k) {
    GameObject* slot =
        GameObject::Find((hand ? "RingInstanca_" : "RingInstancaFoot_") + std::to_string(k));
    EXPECT_NE(slot, nullptr) << k;
    return *slot->GetComponent<Jewel>();
}

// What a slot shows: its ring mesh and materials, its gem mesh, or none.
struct Shown {
    // Names are stored instead of pointers, so a value taken before the reload can be compared
    // with the new objects after it.
    std::string ring;
    std::array<std::string, 3> materials;
    std::optional<std::string> gem;
    bool operator==(const Shown&) const = default;
};

// A slot counts as filled only if its ring renderer is enabled and it holds a jewel; otherwise the
// result is empty.
std::optional<Shown> ShownBy(const Jewel& slot) {
    const Renderer* ring =
        slot.transform().Find("RingWithStone")->gameObject().GetComponent<Renderer>();
    if (!ring->enabled() || !slot.GetJewel()) {
        return std::nullopt;
    }
    Shown s;
    s.ring = ring->gameObject().GetComponent<MeshFilter>()->sharedMesh->name;
    // Reads at most three materials. A missing or null one stays an empty string and so still
    // takes part in the comparison.
    for (std::size_t i = 0; i < 3 && i < ring->materials.size(); ++i) {
        s.materials[i] = ring->materials[i] ? ring->materials[i]->name : "";
    }
    const Renderer* gem =
        slot.transform().Find("Rhinestone")->gameObject().GetComponent<Renderer>();
    if (gem->enabled()) {
        s.gem = gem->gameObject().GetComponent<MeshFilter>()->sharedMesh->name;
    }
    return s;
}

} // namespace

TEST(RingsDesignTest, SavedRingsComeBackOnTheirFingers) {
    for (const bool hand : {true, false}) {
        SCOPED_TRACE(hand ? "hand" : "foot");
        LogCapture quiet;
        DesignScene scene(hand);
        ASSERT_TRUE(scene.started());
        const auto rings = Parser::GetCategoryShop<JewelItem>("JEWELS");
        ASSERT_TRUE(rings && rings->size() >= 8);
        // Slots 0, 2 and 3 (index, ring and little finger) with rings of different kinds.
        const std::array<int, 3> slots = {0, 2, 3};
        for (std::size_t i = 0; i < slots.size(); ++i) {
            Slot(hand, slots[i]).SetJewel((*rings)[i * 5]);
        }
        std::array<std::optional<Shown>, 4> before;
        for (int k = 0; k < 4; ++k) {
            before[static_cast<std::size_t>(k)] = ShownBy(Slot(hand, k));
        }
        // Slot 1 is left bare on purpose, so the test also notices a ring that reopening puts on
        // the wrong finger.
        ASSERT_TRUE(before[0] && before[2] && before[3] && !before[1]);
        // Slot 2 is entry 1 of `slots`, so it got ring 1 * 5 = 5. Checking against the shop list
        // ties ShownBy to known data before its results are compared with each other.
        EXPECT_EQ(before[2]->ring, (*rings)[5]->mesh.value_or(""));
        EXPECT_EQ(before[2]->gem, (*rings)[5]->listCirkon.at(0)->mesh);

        // Watches an object of the present scene. The reference turns false once that object is
        // destroyed, which proves below that the rings come from the file and not from a scene
        // that was never unloaded.
        const ObjectRef<GameObject> saved = &Slot(hand, 0).gameObject();
        ASSERT_TRUE(DevKeys::SaveDesign());
        const std::string data = Application::persistentDataPath();
        // The saved file has to exist before the newest design is opened.
        ASSERT_TRUE(scene.WaitForFile(data + "/Save/XML/SakaSave2.xml"));
        ASSERT_TRUE(DevKeys::OpenNewestDesign());
        scene.Frames(30);
        EXPECT_FALSE(saved) << "the design scene is loaded again";
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(ShownBy(Slot(hand, k)), before[static_cast<std::size_t>(k)]);
            // The nail of finger k + 2 records it again.
            NokatBase* nail = ParserPlacement::getSakaObject(k + 2)->GetComponent<NokatBase>();
            // Slots 0 to 3 pair with objects 2 to 5. The record must hold a jewel exactly where a
            // ring was shown before, so for slot 1, which is object 3, null is expected.
            const auto record = nail->GetNokatItem(false)->jewel;
            EXPECT_EQ(record != nullptr, before[static_cast<std::size_t>(k)].has_value());
        }
    }
}
