// Stickers and rhinestones on the real design scene: placed on the zoomed nail, laid on its
// curve, and the item list's preview showing the atlas's sprites.

#include "DesignSceneFixture.h"

#include "game/core/CirkonItem.h"
#include "game/core/ParserPlacement.h"
#include "game/core/StikerItem.h"
#include "game/decorations/StickerDecal.h"
#include "game/decorations/Stiker.h"
#include "game/decorations/StikerManager.h"
#include "platform/input/RawInput.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Image.h"

namespace {

// An item that names only its atlas cell, column x and row y; the other fields keep their
// defaults.
StikerItem Sticker(int x, int y) {
    StikerItem item;
    item.texOffsetX = x;
    item.texOffsetY = y;
    return item;
}

// How far each decal point lies above the nail surface, measured along the sticker's axis.
std::vector<float> Gaps(const GameObject& sticker, MeshCollider& surface) {
    // The sticker's forward axis points into the nail. Points whose ray misses the surface are
    // dropped, so the result can be shorter than the vertex list and its indices do not match the
    // vertices.
    const Transform& t = sticker.transform();
    std::vector<float> gaps;
    for (const Vector3& v : sticker.GetComponent<StickerDecal>()->decalMesh()->vertices()) {
        const Vector3 world = t.TransformPoint(v);
        RaycastHit hit;
        // The ray starts 0.05 before the point and is 0.1 long, so it finds surface up to 0.05 on
        // either side. Taking 0.05 off makes the gap signed: a hit at 0.052 is a point 0.002 above
        // the nail, a hit at 0.048 one 0.002 below it.
        if (surface.Raycast(Ray(world - t.forward() * 0.05f, t.forward()), hit, 0.1f)) {
            gaps.push_back(hit.distance - 0.05f);
        }
    }
    return gaps;
}

TEST(StickerSceneTest, NewDecorationsLandOnTheZoomedNailAndStickersFollowItsCurve) {
    for (const bool hand : {true, false}) {
        SCOPED_TRACE(hand ? "hand" : "foot");
        DesignScene scene(hand);
        ASSERT_TRUE(scene.started());
        scene.ZoomTo(3);
        // The same number as in ZoomTo, since new decorations go to the zoomed nail.
        GameObject* nail = ParserPlacement::getSakaObject(3);
        ASSERT_EQ(StikerManager::currentNail.get(), &nail->transform());
        GameObject* sticker = SC::stikerManager->AddSticker(Sticker(2, 0));
        GameObject* stone = SC::stikerManager->AddCirkon(CirkonItem{});
        ASSERT_NE(sticker, nullptr);
        ASSERT_NE(stone, nullptr);
        // Two steps up, because a node sits between the decoration and its nail.
        EXPECT_EQ(sticker->transform().parent()->parent(), &nail->transform());
        EXPECT_EQ(stone->transform().parent()->parent(), &nail->transform());
        scene.Frames(2);

        auto* surface = nail->GetComponent<MeshCollider>();
        const std::vector<float> gaps = Gaps(*sticker, *surface);
        // Without a minimum count the loop below would pass on an empty list, for instance when
        // the decal lies beside the nail.
        ASSERT_GT(gaps.size(), 40u) << "most of the decal lies over the nail";
        for (const float gap : gaps) {
            // The same lift at each point that hit is what shows the curve is followed; a flat
            // decal on a curved nail would give gaps that vary across it.
            EXPECT_NEAR(gap, StickerDecal::kLift, 1e-3f);
        }
    }
}

// The atlas is 8 by 8 and the sprite index is x + 8 * y: cell (2, 0) gives 2 and cell (0, 7) gives
// 56.
TEST(StickerSceneTest, ThePreviewShowsTheCellsSpriteAndNoneOutsideTheAtlas) {
    DesignScene scene(true);
    ASSERT_TRUE(scene.started());
    const std::vector<Sprite>& sprites = SC::menuManager->listOfStickers;
    ASSERT_EQ(sprites.size(), 64u);
    GameObject* preview = GameObject::Create("StikerInterface_Origin");
    // SetStiker's result is read from this Image, which shares the object with the Stiker.
    Image& image = preview->AddComponent<Image>();
    Stiker& stiker = preview->AddComponent<Stiker>();
    for (const auto& [x, y, index] : {std::tuple{2, 0, 2}, std::tuple{0, 7, 56}}) {
        stiker.SetStiker(x, y);
        ASSERT_TRUE(image.sprite);
        EXPECT_EQ(image.sprite->name, sprites[static_cast<std::size_t>(index)].name);
    }
    // Row 8 is the first one past the atlas: its index would be 64 in a list that ends at 63. The
    // sprite left by the loop must be cleared, not kept.
    stiker.SetStiker(0, 8);
    EXPECT_FALSE(image.sprite);
}

// Held arrow keys move the active sticker over its nail as the joystick does; outside the
// sticker and rhinestone modes they do nothing.
TEST(StickerSceneTest, ArrowKeysMoveTheActiveStickerOverItsNail) {
    // The second pass is the control: the same sticker and the same key, but in a mode that must
    // ignore it.
    for (const bool stickerMode : {true, false}) {
        SCOPED_TRACE(stickerMode ? "sticker mode" : "brush mode");
        DesignScene scene(true, 1280, 720, stickerMode ? "Sticker" : "Brush");
        ASSERT_TRUE(scene.started());
        scene.ZoomTo(3);
        GameObject* sticker = SC::stikerManager->AddSticker(Sticker(1, 0));
        ASSERT_NE(sticker, nullptr);
        scene.Frames(2);
        const Vector3 before = scene.camera().WorldToScreenPoint(sticker->transform().position());
        // Cleared after the sticker is added, so that the flag read below can only come from the
        // key.
        GlobalVariables::designChanged = false;
        RawInput::PressKey(RawInput::kRightArrow);
        scene.Frames(10);
        // RawInput is shared by the whole process, so a key left down would carry over into the
        // next pass.
        RawInput::ReleaseKey(RawInput::kRightArrow);
        scene.Frames(1);
        const Vector3 after = scene.camera().WorldToScreenPoint(sticker->transform().position());
        // A move counts as an unsaved change, and an ignored key must not.
        EXPECT_EQ(GlobalVariables::designChanged, stickerMode);
        if (stickerMode) {
            // Adds the shifts along both screen axes, so the test asks for a visible move of more
            // than 5 pixels without fixing its direction.
            EXPECT_GT(std::abs(after.x - before.x) + std::abs(after.y - before.y), 5.0f);
            // The move must not hand the sticker to another nail.
            EXPECT_EQ(sticker->transform().parent()->parent(),
                      &ParserPlacement::getSakaObject(3)->transform());
        } else {
            EXPECT_NEAR(after.x, before.x, 0.01f);
            EXPECT_NEAR(after.y, before.y, 0.01f);
        }
    }
}

} // namespace
