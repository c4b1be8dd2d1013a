#include "GameApp.h"
#include "support/TempDir.h"

#include "game/core/GlobalVariables.h"
#include "game/core/SC.h"
#include "game/hand/AnimationSaka.h"
#include "game/painting/Farbanje.h"
#include "game/storage/Parser.h"
#include "platform/log/Debug.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The design scene with the hand, headless without pixels, zoomed to the middle finger.
class MiddleFingerView {
public:
    MiddleFingerView() {
        GameOptions o;
        o.headless = true;
        o.nullDevice = true;
        o.dataDir = (dir_ / "data").string();
        o.outputDir = dir_.Path().string();
        o.scene = "FARBANJE scena";
        o.model = "hand";
        o.mode = "Brush";
        app_ = std::make_unique<GameApp>(o);
        std::string error;
        started_ = app_->Start(&error);
        EXPECT_TRUE(started_) << error;
        Frames(3); // loads after the first frame, starts in the next, removes the foot
        if (started_) {
            ZoomTo(3);
        }
    }

    // The game's process-wide state goes back to a fresh start's for the next test.
    ~MiddleFingerView() {
        app_.reset();
        Parser::saveItemPressed = nullptr;
        Parser::listSaveItem.reset();
        Parser::ClearAll();
        GlobalVariables::isModelNail = false;
        GlobalVariables::nailMode = GlobalEnum::NailMode::SkinColor;
        SC::Clear();
    }
    MiddleFingerView(const MiddleFingerView&) = delete;
    MiddleFingerView& operator=(const MiddleFingerView&) = delete;

    bool started() const { return started_; }
    void Frames(int n) {
        for (int i = 0; i < n && started_; ++i) {
            app_->Step(1.0f / 60.0f);
        }
    }
    // A press and its release between two frames, as a quick click in a window arrives.
    void OneFrameClick(Vector2 at) {
        app_->pointer().PointerDown(at);
        app_->pointer().PointerUp(at);
        Frames(2);
    }

private:
    // What a tap on finger v does: the camera flies to it and the painter takes its nail.
    void ZoomTo(int v) {
        AnimationSaka* camera = GlobalVariables::GetAnimationSaka();
        ASSERT_NE(camera, nullptr);
        camera->SetTarget(v);
        const Transform* rig = camera->transform().parent();
        for (int frame = 0; frame < 2400; ++frame) {
            Frames(1);
            if (Vector3::Distance(rig->localPosition(), camera->target()) <= 0.01f) {
                break;
            }
        }
        Frames(2);
    }

    TempDir dir_;
    std::unique_ptr<GameApp> app_;
    bool started_ = false;
};

std::vector<Color32> PixelsOf(const Texture2D& tex) {
    return {tex.data(), tex.data() + tex.width() * tex.height()};
}

} // namespace

// Three clicks shorter than a frame on the middle nail each paint a dot and each record an
// undo step, so three undos take them back one by one to the nail as it was.
TEST(PaintingClickTest, EachOneFrameClickIsUndoneByItsOwnUndo) {
    LogCapture quiet;
    MiddleFingerView view;
    ASSERT_TRUE(view.started());
    Farbanje* painter = GameObject::Find("ScriptsHolder")->GetComponent<Farbanje>();
    ASSERT_NE(painter, nullptr);
    ASSERT_EQ(painter->listTexture.size(), 5u);
    const Texture2D& nail = *painter->listTexture[2];
    ASSERT_EQ(painter->teksturaFarbe.get(), &nail) << "the middle nail is being painted";

    std::vector<std::vector<Color32>> states = {PixelsOf(nail)};
    const Vector2 middle(Screen::width() * 0.5f, Screen::height() * 0.5f);
    for (int k = 0; k < 3; ++k) {
        view.OneFrameClick(middle + Vector2(static_cast<float>(30 * (k - 1)), 0.0f));
        EXPECT_NE(PixelsOf(nail), states.back()) << "click " << k << " paints";
        states.push_back(PixelsOf(nail));
    }
    EXPECT_TRUE(painter->undoButtonsShown());
    for (int undo = 1; undo <= 3; ++undo) {
        painter->UndoAction();
        view.Frames(1);
        EXPECT_EQ(PixelsOf(nail), states[static_cast<std::size_t>(3 - undo)]) << "undo " << undo;
    }
    EXPECT_FALSE(painter->undoButtonsShown());
}
