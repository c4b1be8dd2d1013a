/*
 * Checks how decorations get onto a nail, into a record and back. AddSticker and AddCirkon have
 * two forms: with a record alone they place a new instance on the scene's nail and make it active,
 * and with a nail's transform as well they restore the recorded placement silently. NokatBase
 * turns placed instances into records and rebuilds them from such records, which closes the loop.
 * Each test builds its own DecorationScene and advances time by calling its Frame.
 */
#include "DecorationScene.h"

#include "platform/log/Debug.h"
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

namespace {

// Measures from pivot to pivot. The tests compare the result with kRadius, so it tells how far an
// instance sits above the nail's surface.
float DistanceFromCentre(const GameObject& instance, const GameObject& nail) {
    return Vector3::Distance(instance.transform().position(), nail.transform().position());
}

TEST(StikerManagerTest, NewInstancesLieOnTheNailAtTheModelsScaleAndBecomeActive) {
    struct Case {
        bool hand;
        float stickerScale;
    };
    // The foot expects a sticker a tenth the size of the hand's, so both models go through the
    // same checks with their own scale.
    for (const Case c : {Case{true, 0.38f}, Case{false, 0.038f}}) {
        SCOPED_TRACE(c.hand ? "hand" : "foot");
        DecorationScene scene(c.hand);
        int changed = 0;
        // The counter belongs to one pass of the loop, so the value 1 expected below stands for a
        // single AddSticker call.
        Stikerovanje::AddStickerChanged([&](Transform&) { ++changed; });
        const StikerItem record = DecorationScene::StickerRecord();
        GameObject* sticker = scene.manager->AddSticker(record);
        ASSERT_NE(sticker, nullptr);
        EXPECT_EQ(sticker->name, "Stiker");
        EXPECT_EQ(sticker->transform().parent(), &scene.Holder(scene.nail, "StikerHolder"));
        EXPECT_EQ(sticker->transform().localScale(),
                  Vector3(c.stickerScale, c.stickerScale, c.stickerScale));
        EXPECT_NEAR(DistanceFromCentre(*sticker, *scene.nail), DecorationScene::kRadius + 0.002f,
                    2e-3f);
        // The unit vector from the nail's centre to the sticker is the surface direction at that
        // spot. A sticker facing straight in gives a dot product of -1, and the -0.99 limit allows
        // a tilt of about 8 degrees.
        const Vector3 outward =
            (sticker->transform().position() - scene.nail->transform().position()).normalized();
        EXPECT_LT(Vector3::Dot(sticker->transform().forward(), outward), -0.99f)
            << "faces into the nail";
        EXPECT_EQ(scene.manipulation->activeStiker(), sticker);
        EXPECT_EQ(changed, 1);
        const auto* component = sticker->GetComponent<Stiker>();
        // The id stays behind with the source record, while the atlas column 2 comes across.
        // Editing the instance's data therefore cannot touch the record it was made from.
        EXPECT_FALSE(component->dataItem->idStiker) << "a copy of the catalogue record";
        EXPECT_EQ(component->dataItem->texOffsetX, 2);

        GameObject* stone = scene.manager->AddCirkon(DecorationScene::CirkonRecord());
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(stone->transform().parent(), &scene.Holder(scene.nail, "CirkonHolder"));
        EXPECT_NE(stone->name.find("Rhinestone"), std::string::npos);
        EXPECT_NEAR(DistanceFromCentre(*stone, *scene.nail), DecorationScene::kRadius + 0.002f,
                    2e-3f);
        // The stone takes the selection over from the sticker placed just before, although the two
        // are of different kinds.
        EXPECT_EQ(scene.manipulation->activeStiker(), stone);
    }
}

// The atlas is 8 by 8, so a cell covers 0.125 of the texture each way. Rows count from the top but
// offsets from the bottom: the offset is (x / 8, (7 - y) / 8). Cell (2, 0) gives 0.25 and 7 / 8 =
// 0.875, and cell (0, 7) gives zero for both.
TEST(StikerManagerTest, AtlasCellsPickTheirTextureOffsetRowsFromTheTop) {
    DecorationScene scene(true);
    struct Case {
        int x, y;
        Vector2 offset;
    };
    for (const Case c :
         {Case{2, 0, {0.25f, 0.875f}}, Case{0, 7, {0.0f, 0.0f}}, Case{7, 7, {0.875f, 0.0f}}}) {
        GameObject* sticker = scene.manager->AddSticker(DecorationScene::StickerRecord(c.x, c.y));
        const auto material = sticker->GetComponent<Renderer>()->sharedMaterial();
        EXPECT_EQ(material->GetTextureOffset(Stiker::kAtlasSlot), c.offset) << c.x << "," << c.y;
        EXPECT_EQ(material->GetTextureScale(Stiker::kAtlasSlot), Vector2(0.125f, 0.125f));
        EXPECT_TRUE(sticker->GetComponent<Renderer>()->enabled());
    }
    // The capture has to exist before the call below, or the error that call logs would be missed.
    LogCapture log;
    // Columns run from 0 to 7, so 8 is the first one outside. The instance is still created and
    // returned; only its renderer is off.
    GameObject* outside = scene.manager->AddSticker(DecorationScene::StickerRecord(8, 0));
    EXPECT_FALSE(outside->GetComponent<Renderer>()->enabled())
        << "no picture rather than a wrong one";
    EXPECT_FALSE(log.Messages(LogType::Error).empty());
}

TEST(StikerManagerTest, CopiesOfRecordsCarryEveryFieldButTheId) {
    StikerItem sticker = DecorationScene::StickerRecord(3, 4);
    // All nine numbers differ, so a copy that mixed up two fields or two axes would fail the
    // comparison.
    sticker.localPosition = {1, 2, 3};
    sticker.localScale = {4, 5, 6};
    sticker.localRotation = {7, 8, 9};
    const auto s = sticker.GetCopy();
    EXPECT_FALSE(s->idStiker);
    EXPECT_EQ(s->materialTextura, sticker.materialTextura);
    // std::tie builds tuples of references, so one expectation compares several fields without
    // copying them.
    EXPECT_EQ(std::tie(s->texOffsetX, s->texOffsetY, s->price),
              std::tie(sticker.texOffsetX, sticker.texOffsetY, sticker.price));
    EXPECT_EQ(std::tie(s->localPosition, s->localScale, s->localRotation),
              std::tie(sticker.localPosition, sticker.localScale, sticker.localRotation));

    CirkonItem stone = DecorationScene::CirkonRecord();
    stone.mesh = "Rhinestone_Oval";
    stone.refractionColor = {0.1f, 0.2f, 0.3f, 0.4f};
    stone.localPosition = {1, 2, 3};
    stone.localScale = {4, 5, 6};
    stone.localRotation = {7, 8, 9};
    const auto c = stone.GetCopy();
    EXPECT_FALSE(c->idCirkon);
    EXPECT_EQ(std::tie(c->mesh, c->price, c->baseColor, c->refractionColor),
              std::tie(stone.mesh, stone.price, stone.baseColor, stone.refractionColor));
    EXPECT_EQ(std::tie(c->localPosition, c->localScale, c->localRotation),
              std::tie(stone.localPosition, stone.localScale, stone.localRotation));
}

// Covers the overloads that take a nail's transform. They must leave the recorded numbers alone,
// because a design that shifted a little at each opening would drift away from what was saved.
TEST(StikerManagerTest, ADesignRebuildsEachInstanceExactlyAsRecordedWithoutSnapOrSelection) {
    DecorationScene scene(true);
    int changed = 0;
    Stikerovanje::AddStickerChanged([&](Transform&) { ++changed; });
    StikerItem sticker = DecorationScene::StickerRecord(1, 1);
    sticker.localPosition = {0.3f, -0.2f, -1.7f};
    sticker.localScale = {0.9f, 0.9f, 0.9f};
    sticker.localRotation = {10, 20, 30};
    CirkonItem stone = DecorationScene::CirkonRecord();
    stone.localPosition = {-0.4f, 0.1f, -2.0f};
    // The z scale differs from x and y, so a rebuild that kept only one scale factor would be
    // noticed.
    stone.localScale = {0.2f, 0.2f, 0.25f};
    stone.localRotation = {5, 15, 25};
    GameObject* s = scene.manager->AddSticker(sticker, scene.otherNail->transform());
    GameObject* c = scene.manager->AddCirkon(stone, scene.otherNail->transform());
    ASSERT_NE(s, nullptr);
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < 30; ++i) {
        scene.Frame(); // half a second: the appear clip, if any, would have run
    }
    EXPECT_EQ(s->transform().parent(), &scene.Holder(scene.otherNail, "StikerHolder"));
    EXPECT_EQ(s->transform().localPosition(), sticker.localPosition);
    EXPECT_EQ(s->transform().localScale(), sticker.localScale);
    // Rotations are compared with a tolerance because Euler angles do not survive the conversion
    // to a quaternion and back bit for bit. Position and scale are stored as given and must match
    // exactly.
    EXPECT_LT(Vector3::Distance(s->transform().localEulerAngles(), sticker.localRotation), 1e-3f);
    EXPECT_EQ(c->transform().localPosition(), stone.localPosition);
    EXPECT_EQ(c->transform().localScale(), stone.localScale);
    EXPECT_LT(Vector3::Distance(c->transform().localEulerAngles(), stone.localRotation), 1e-3f);
    EXPECT_EQ(scene.manipulation->activeStiker(), nullptr);
    EXPECT_EQ(changed, 0);
}

// The stone's root holds the scale the user chose, and the clip animates the child named Gem. If
// the clip drove the root, it would overwrite the zoom made while it runs.
TEST(StikerManagerTest, TheAppearClipGrowsTheGemNotThePlacedStone) {
    DecorationScene scene(true);
    GameObject* stone = scene.manager->AddCirkon(DecorationScene::CirkonRecord());
    scene.manipulation->ZoomStikerWithSlider(0.3f);
    const Transform& gem = *stone->transform().Find("Gem");
    float largest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        scene.Frame();
        // Keeps the peak over all frames. The clip overshoots 1 before it settles, so a peak above
        // 1 shows that it ran, while the final scale alone would not.
        largest = std::max(largest, gem.localScale().x);
    }
    EXPECT_EQ(stone->transform().localScale(), Vector3(0.3f, 0.3f, 0.3f));
    EXPECT_GT(largest, 1.0f) << "the clip ran";
    EXPECT_EQ(gem.localScale(), Vector3::one());
}

TEST(StikerManagerTest, TheNailRecordsAndRebuildsItsDecorationsWithinOneFrame) {
    DecorationScene scene(true);
    GameObject* first = scene.manager->AddSticker(DecorationScene::StickerRecord(2, 0));
    scene.manager->AddSticker(DecorationScene::StickerRecord(5, 6));
    GameObject* stone = scene.manager->AddCirkon(DecorationScene::CirkonRecord());
    // These changes go straight to the transforms, after placing. The record can only show them if
    // GetNokatItem reads the live objects and not the data they were created from.
    first->transform().SetLocalEulerAngles({0, 0, 45});
    stone->transform().SetLocalScale({0.2f, 0.2f, 0.2f});

    NokatBase& source = *scene.nail->GetComponent<NokatBase>();
    const auto record = source.GetNokatItem(false);
    ASSERT_EQ(record->listStikeri.size(), 2u);
    ASSERT_EQ(record->listCirkoni.size(), 1u);
    EXPECT_EQ(record->listStikeri[1]->texOffsetX, 5);
    EXPECT_EQ(record->listCirkoni[0]->localScale, Vector3(0.2f, 0.2f, 0.2f));

    // Reopened on the same nail and captured again in the same frame: nothing doubled.
    source.SetNokat(record, false);
    // Destroyed objects exist until the frame ends, so the old instances must have left the
    // holders already. Otherwise this capture would find 4 stickers and 2 stones.
    const auto again = source.GetNokatItem(false);
    ASSERT_EQ(again->listStikeri.size(), 2u);
    ASSERT_EQ(again->listCirkoni.size(), 1u);
    EXPECT_LT(Vector3::Distance(again->listStikeri[0]->localRotation, {0, 0, 45}), 1e-3f);
    EXPECT_EQ(again->listCirkoni[0]->localScale, Vector3(0.2f, 0.2f, 0.2f));

    // Onto another nail: the same placements under its own holders.
    NokatBase& target = *scene.otherNail->GetComponent<NokatBase>();
    target.SetNokat(again, false);
    const Transform& holder = scene.Holder(scene.otherNail, "StikerHolder");
    ASSERT_EQ(holder.childCount(), 2);
    // The second child matches the second record, so the order in the list is also the order under
    // the holder.
    EXPECT_EQ(holder.GetChild(1)->localPosition(), again->listStikeri[1]->localPosition);

    // ObjectRef turns false once its object is destroyed, which a plain pointer could not show. It
    // is taken before ClearAll, while the child can still be reached through the holder.
    const ObjectRef<GameObject> placed(&holder.GetChild(0)->gameObject());
    EXPECT_TRUE(scene.manager->HaveCirkonStiker());
    scene.manager->ClearAll();
    EXPECT_FALSE(scene.manager->HaveCirkonStiker()) << "gone from the holders at once";
    scene.Frame();
    EXPECT_FALSE(placed) << "destroyed at the end of the frame";
}

} // namespace
