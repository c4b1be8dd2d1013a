/*
 * Drives the handling of the active decoration through simulated touches and direct calls:
 * dragging, scaling, joystick moves, stepping, copying, removing and notifying listeners. Touch
 * tests start from Placed, whose Press and MoveTo write RawInput and then run one frame, so the
 * manipulation sees one input change per frame. The mode, the unsaved-change flag and the
 * listeners are static state shared with the code under test, so tests set or clear them just
 * before the step they measure.
 */
#include "DecorationScene.h"

#include "game/core/GlobalEnum.h"
#include "game/decorations/LastRotation.h"

#include <gtest/gtest.h>

namespace {

// A sticker on the index nail, active, with touch handling on.
struct Placed {
    // AddSticker leaves the new sticker active. The mode flag is set before the frame, so that
    // frame already runs with touch handling on.
    explicit Placed(bool hand, int width = 1080, int height = 1920) : scene(hand, width, height) {
        sticker = scene.manager->AddSticker(DecorationScene::StickerRecord());
        Stikerovanje::isInStikerovanjeMode = true;
        scene.Frame();
    }
    // The position is written before the button, so the frame that sees the press also sees where
    // it happened. The button stays down, which makes each later MoveTo a drag.
    void Press(Vector3 at) {
        RawInput::SetPointerPosition({at.x, at.y});
        RawInput::PressButton(0);
        scene.Frame();
    }
    void MoveTo(Vector3 at) {
        RawInput::SetPointerPosition({at.x, at.y});
        scene.Frame();
    }
    DecorationScene scene;
    GameObject* sticker = nullptr;
};

// On a 1080 pixel wide screen 5 pixels are ignored and 6 move the sticker; at 1280 the border lies
// between 6 and 7. Both fit half a percent of the width, 5.4 and 6.4 pixels.
TEST(StikerovanjeTest, ADragStepNeedsMoreThanAFifthOfAPercentOfTheScreenWidth) {
    struct Case {
        int width;
        float still;
        float moves;
    };
    for (const Case c : {Case{1080, 5, 6}, Case{1280, 6, 7}}) {
        SCOPED_TRACE(c.width);
        Placed p(true, c.width, 1920);
        const Vector3 start = p.scene.ScreenOf(p.sticker->transform().position());
        // Cleared after the sticker is placed, so only the press and the drag can set it.
        GlobalVariables::designChanged = false;
        p.Press(start);
        ASSERT_EQ(p.scene.manipulation->activeStiker(), p.sticker) << "picked";
        const Vector3 before = p.sticker->transform().position();
        p.MoveTo(start + Vector3(c.still, 0, 0));
        EXPECT_EQ(p.sticker->transform().position(), before);
        EXPECT_FALSE(GlobalVariables::designChanged) << "picking changes nothing";
        // This point is one pixel beyond the previous one. The sticker moves only because the
        // distance counts from the press and not from the last frame, so slow drags add up.
        p.MoveTo(start + Vector3(c.moves, 0, 0));
        EXPECT_GT(p.sticker->transform().position().x, before.x);
        EXPECT_TRUE(GlobalVariables::designChanged) << "a move is an unsaved change";
    }
}

// A drag of 50 pixels to the right takes the scale from 0.3 down to 0.18. From 0.15 the same drag
// changes nothing, because 0.15 is the lower limit.
TEST(StikerovanjeTest, ScaleModeStepsStayWithinTheRhinestoneLimits) {
    struct Case {
        float from;
        float to;
    };
    for (const Case c : {Case{0.3f, 0.18f}, Case{0.15f, 0.15f}}) {
        SCOPED_TRACE(c.from);
        Placed p(true, 1080, 720);
        p.scene.camera->SetAspect(1.5f);
        // Adding the stone makes it active in place of the sticker from Placed, so the zoom and
        // the drag below act on the stone.
        GameObject* stone = p.scene.manager->AddCirkon(DecorationScene::CirkonRecord());
        p.scene.manipulation->ZoomStikerWithSlider(c.from);
        GlobalVariables::designChanged = false;
        GlobalVariables::stickerScaleMode = true;
        const Vector3 at{100, 100, 0};
        p.Press(at);
        p.MoveTo(at + Vector3(50, 0, 0));
        EXPECT_NEAR(stone->transform().localScale().x, c.to, 1e-5f);
        EXPECT_EQ(GlobalVariables::designChanged, c.to != c.from) << "only a real scale counts";
        EXPECT_EQ(p.scene.manipulation->activeStiker(), stone);
    }
}

// Euler angles as they were set: a tilt past 90 degrees reads back as (180 - x, y + 180, z + 180).
Vector3 AsSet(Vector3 e, float roll) {
    // With a roll of 30, a tilt set to 130 reads back as x = 50 and z = 210. As z is not 30, the
    // last line restores x = 180 - 50 = 130 and z = 210 - 180 = 30.
    if (std::abs(e.z - roll) < 1e-2f) {
        return e;
    }
    return {180.0f - e.x, e.y - 180.0f, e.z - 180.0f};
}

TEST(StikerovanjeTest, OnTheFootADragKeepsTheTiltInRangeAndTheRoll) {
    Placed p(false);
    // The roll is stored on the sticker itself. Picking it up carries the value into
    // Stikerovanje::lastRotationPosZ, which the last expectation reads.
    p.sticker->GetComponent<LastRotation>()->lastRotationPosZ = 30.0f;
    const Vector3 start = p.scene.ScreenOf(p.sticker->transform().position());
    p.Press(start);
    // The first point is an ordinary move; the other two lie far out in opposite directions, to
    // press the tilt towards both ends of its range, 90 plus or minus 40 degrees.
    for (const Vector3 on : {DecorationScene::OnNail(0.2f, 0.1f), DecorationScene::OnNail(0, 1.2f),
                             DecorationScene::OnNail(0, -1.2f)}) {
        p.MoveTo(p.scene.ScreenOf(on));
        const Vector3 e = AsSet(p.sticker->transform().eulerAngles(), 30.0f);
        EXPECT_GE(e.x, 50.0f - 1e-3f);
        EXPECT_LE(e.x, 130.0f + 1e-3f);
        EXPECT_NEAR(e.z, 30.0f, 1e-3f);
        // Limiting the tilt must not hold the sticker back: it still follows the touch to within
        // 0.05.
        EXPECT_LT(Vector3::Distance(p.sticker->transform().position(), on), 0.05f) << "moved";
    }
    EXPECT_EQ(Stikerovanje::lastRotationPosZ, 30.0f);
}

// Hand and foot get the same point and the same dot product of 0.9. That is enough for the lift of
// 0.002 on the hand but not on the foot, so the two models use different limits.
TEST(StikerovanjeTest, AJoystickMoveLiftsTheStickerOnlyWhenItFacesTheCameraEnough) {
    struct Case {
        bool hand;
        float lift;
    };
    for (const Case c : {Case{true, 0.002f}, Case{false, 0.0f}}) {
        SCOPED_TRACE(c.hand ? "hand" : "foot");
        Placed p(c.hand);
        // Where the nail's normal makes a dot product of 0.9 with the camera's forward axis.
        const Vector3 at = Vector3(0.43589f, 0, -0.9f) * DecorationScene::kRadius;
        ASSERT_TRUE(p.scene.manipulation->PronadjiTackuSudaraWithJoyStick(at));
        const float dot =
            Vector3::Dot(p.sticker->transform().forward(), p.scene.camera->transform().forward());
        EXPECT_NEAR(dot, 0.9f, 0.01f);
        // The nail's centre is the origin, so the length of the position is the height from the
        // centre. The tolerance is a quarter of the lift, which keeps lifted and flush apart.
        EXPECT_NEAR(p.sticker->transform().position().magnitude(),
                    DecorationScene::kRadius + c.lift, 5e-4f);
    }
}

TEST(StikerovanjeTest, TouchesOnAnotherFingersNailLeaveTheStickerWhereItIs) {
    Placed p(true);
    const Vector3 before = p.sticker->transform().position();
    // The touch point lies in front of the other nail's centre, while the active sticker belongs
    // to the first nail. The call reports false and must not carry the sticker across.
    EXPECT_FALSE(p.scene.manipulation->PronadjiTackuSudara(
        p.scene.ScreenOf(p.scene.otherNail->transform().position() + Vector3(0, 0, -1.5f))));
    EXPECT_EQ(p.sticker->transform().position(), before);
}

TEST(StikerovanjeTest, NextAndPreviousStepWithinTheModesKind) {
    DecorationScene scene(true);
    Stikerovanje& m = *scene.manipulation;
    GlobalVariables::nailMode = GlobalEnum::NailMode::Sticker;

    GameObject* stone = scene.manager->AddCirkon(DecorationScene::CirkonRecord());
    m.GetNextItem();
    EXPECT_EQ(m.activeStiker(), stone) << "no sticker on the nail: nothing changes";

    GameObject* first = scene.manager->AddSticker(DecorationScene::StickerRecord());
    GameObject* second = scene.manager->AddSticker(DecorationScene::StickerRecord());
    // Each add selects the newest item, so the stone has to be made active again to test stepping
    // from the other kind.
    m.ShowStikerCommandHolder(stone);
    m.GetNextItem();
    EXPECT_EQ(m.activeStiker(), first) << "the other kind active: the first sticker";
    m.GetNextItem();
    EXPECT_EQ(m.activeStiker(), second);
    m.GetNextItem();
    EXPECT_EQ(m.activeStiker(), first) << "wraps";
    m.GePrevItem();
    EXPECT_EQ(m.activeStiker(), second) << "wraps back";

    // The mode alone decides which kind is stepped through: the same call now leaves the stickers
    // for the stone.
    GlobalVariables::nailMode = GlobalEnum::NailMode::Jewling;
    m.GetNextItem();
    EXPECT_EQ(m.activeStiker(), stone);
}

TEST(StikerovanjeTest, CopyMakesTheCopyActiveAndRemoveLeavesNothingActive) {
    DecorationScene scene(true);
    Stikerovanje& m = *scene.manipulation;
    GameObject* sticker = scene.manager->AddSticker(DecorationScene::StickerRecord(4, 3));
    // The zoom changes the live object after its record was made, so the copy can only be 0.9 in
    // size if it takes the current scale.
    m.ZoomStikerWithSlider(0.9f);
    m.CopyStiker();
    GameObject* copy = m.activeStiker();
    ASSERT_NE(copy, sticker);
    const Transform& holder = scene.Holder(scene.nail, "StikerHolder");
    EXPECT_EQ(holder.childCount(), 2);
    EXPECT_EQ(copy->transform().localScale(), Vector3(0.9f, 0.9f, 0.9f));
    EXPECT_EQ(copy->GetComponent<Stiker>()->dataItem->texOffsetX, 4);
    // Two separate data items: sharing one would let a change to the copy alter the original.
    EXPECT_NE(copy->GetComponent<Stiker>()->dataItem, sticker->GetComponent<Stiker>()->dataItem);

    const ObjectRef<GameObject> removed(copy);
    m.RemoveStiker();
    EXPECT_EQ(m.activeStiker(), nullptr);
    // The count drops before any frame has run, so the removed copy leaves the holder at once and
    // is destroyed later, as the last check shows.
    EXPECT_EQ(holder.childCount(), 1);
    m.RemoveStiker(); // nothing active: nothing happens
    m.CopyStiker();
    EXPECT_EQ(holder.childCount(), 1);
    scene.Frame();
    EXPECT_FALSE(removed);
}

TEST(StikerovanjeTest, AnUnsubscribedOrResetListenerIsNeverCalled) {
    DecorationScene scene(true);
    int kept = 0;
    int dropped = 0;
    Stikerovanje::AddStickerChanged([&](Transform&) { ++kept; });
    const int id = Stikerovanje::AddStickerChanged([&](Transform&) { ++dropped; });
    Stikerovanje::RemoveStickerChanged(id);
    scene.manager->AddSticker(DecorationScene::StickerRecord());
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
    GameState::Reset();
    // Registered again after the reset, so the calls below run with a current manipulation object
    // in place.
    SC::stikerovanje = scene.manipulation;
    scene.manipulation->CheckStikerCommandHolderPosition();
    scene.manipulation->ShowStikerCommandHolder(scene.manipulation->activeStiker());
    EXPECT_EQ(kept, 1) << "a new session starts without the old listeners";
}

} // namespace
