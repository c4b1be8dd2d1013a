#include "game/hand/RotacijaRuke.h"

#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "platform/input/RawInput.h"
#include "platform/log/Debug.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kRotationLayer = 15;
// Screen points on a 1080 x 1920 screen seen by a camera 10 units in front of the model: the
// rotation collider fills the middle, the decoy (another layer) lies left of it.
const Vector2 kOnCollider{540, 960};
const Vector2 kOnDecoy{125, 960};
const Vector2 kOffEverything{540, 1800};

// A hand pivot, tilted so that a turn about the world's y axis would differ from one about
// its own, with a rotation collider below it, seen through a real camera.
class RotacijaRukeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RawInput::Reset();
        GameState::Reset();
        Screen::SetSize(1080, 1920);
        runtime_.CreateScene("FARBANJE scena", 1);
        runtime_.SetInputHook([] { RawInput::NewFrame(); });

        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera_ = &cameraObject->AddComponent<Camera>();
        camera_->SetAspect(0.5625f);

        pivot_ = GameObject::Create("femaleHandNUL");
        pivot_->transform().SetRotation(start_);
        GameObject* collider = GameObject::Create("RotationCollider", &pivot_->transform());
        collider->SetLayer(kRotationLayer);
        collider->AddComponent<BoxCollider>().size = {2, 2, 2};
        GameObject* decoy = GameObject::Create("Decoy");
        decoy->transform().SetPosition({-2.5f, 0, 0});
        decoy->AddComponent<BoxCollider>();

        rotation_ = &pivot_->AddComponent<RotacijaRuke>();
        rotation_->mainCamera = camera_;
        Frame(); // Start records the starting orientation
    }
    void TearDown() override {
        RawInput::Reset();
        GameState::Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    void Frame() { runtime_.Step(); }
    void Press(Vector2 at) {
        RawInput::SetPointerPosition(at);
        RawInput::PressButton(0);
        Frame();
    }
    void MoveTo(Vector2 at) {
        RawInput::SetPointerPosition(at);
        Frame();
    }
    void Release() {
        RawInput::ReleaseButton(0);
        Frame();
    }

    // The pivot has turned by degrees about its own y axis since the start.
    void ExpectTurned(float degrees) const {
        const Quaternion expected = start_ * Quaternion::AngleAxis(degrees, Vector3::up());
        const Quaternion actual = pivot_->transform().rotation();
        EXPECT_TRUE(Quaternion::Approximately(actual, expected, 1e-4f))
            << "expected a turn of " << degrees << " degrees; euler y is "
            << actual.eulerAngles().y;
    }

    LogCapture quiet_; // the release lines
    Runtime runtime_;
    const Quaternion start_ = Quaternion::Euler(20, 30, 0);
    Camera* camera_ = nullptr;
    GameObject* pivot_ = nullptr;
    RotacijaRuke* rotation_ = nullptr;
};

TEST_F(RotacijaRukeTest, DragFromTheColliderTurnsByPixelsOverAspect) {
    struct Step {
        float aspect;
        Vector2 to;
        float turn; // degrees this step
    };
    // The threshold is 1080 / 200 = 5 pixels from the last step that turned.
    const Step steps[] = {
        {0.5625f, {546, 960}, 5.65685f}, // 6 px: d = 10.67
        {0.5625f, {551, 960}, 0.0f},     // 5 px is not more than the threshold
        {0.5625f, {556, 960}, 9.42809f}, // 10 px from the last turn
        {1.0f, {544, 960}, -6.36396f},   // to the left, through a wider camera
        {1.0f, {544, 990}, 0.0f},        // straight up: far enough, but no sideways part
    };
    Press(kOnCollider);
    float total = 0.0f;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.to.x);
        camera_->SetAspect(s.aspect);
        MoveTo(s.to);
        total += s.turn;
        ExpectTurned(total);
    }
    Release();
    ExpectTurned(total);
}

TEST_F(RotacijaRukeTest, DragThatStartsOffTheRotationCollidersNeverTurns) {
    for (const Vector2 start : {kOffEverything, kOnDecoy}) {
        SCOPED_TRACE(start.x);
        Press(start);
        for (const float x : {300.0f, 540.0f, 700.0f}) {
            MoveTo({x, 960}); // crosses the rotation collider
        }
        Release();
        ExpectTurned(0.0f);
    }
}

TEST_F(RotacijaRukeTest, PressesOnInterfaceControlsNeitherStartNorContinue) {
    // A press on a control over the model: the flag lasts until the release.
    GlobalVariables::clickedOnGUI = true;
    Press(kOnCollider);
    MoveTo({600, 960});
    Release();
    GlobalVariables::clickedOnGUI = false;
    ExpectTurned(0.0f);

    // A real rotation that a control takes over midway stops while the flag is set.
    Press(kOnCollider);
    MoveTo({546, 960});
    ExpectTurned(5.65685f);
    GlobalVariables::clickedOnGUI = true;
    MoveTo({600, 960});
    MoveTo({660, 960});
    ExpectTurned(5.65685f);
}

TEST_F(RotacijaRukeTest, HeldStickerScaleOrRotateButtonsKeepTheModelStill) {
    for (bool* flag : {&GlobalVariables::stickerScaleMode, &GlobalVariables::stickerRotateMode}) {
        *flag = true;
        Press(kOnCollider);
        MoveTo({600, 960});
        Release();
        *flag = false;
        ExpectTurned(0.0f);
    }
}

TEST_F(RotacijaRukeTest, ReleaseOnTheColliderIsLoggedOnlyForAPressOnIt) {
    {
        LogCapture cap;
        Press(kOnCollider);
        Release();
        EXPECT_TRUE(cap.Contains(LogType::Log, "releasedItem.name RotationCollider"));
    }
    LogCapture cap;
    Press(kOffEverything);
    MoveTo(kOnCollider);
    Release();
    EXPECT_TRUE(cap.Entries().empty());
}

TEST_F(RotacijaRukeTest, ResetRotateReturnsToTheStartingOrientation) {
    Press(kOnCollider);
    MoveTo({600, 960});
    MoveTo({700, 960});
    Release();
    ASSERT_FALSE(Quaternion::Approximately(pivot_->transform().rotation(), start_, 1e-3f));

    rotation_->ResetRotate();
    ExpectTurned(0.0f);
}

} // namespace
