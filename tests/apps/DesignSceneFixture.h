#pragma once

#include "GameApp.h"
#include "ScenarioRunner.h"
#include "ScenarioScript.h"
#include "support/TempDir.h"

#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SC.h"
#include "game/hand/AnimationSaka.h"
#include "game/menus/MenuManager.h"
#include "platform/io/File.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The design scene running headless without pixels, with the hand or the foot, at a screen
// size. The game's process-wide state goes back to a fresh start's when it ends, so the next
// test in this process starts as the game would.
class DesignScene {
public:
    explicit DesignScene(bool hand, int width = 1280, int height = 720,
                         const std::string& mode = "Brush")
        : hand_(hand) {
        GameOptions o;
        o.headless = true;
        o.nullDevice = true;
        o.dataDir = (dir_ / "data").string();
        o.outputDir = dir_.Path().string();
        o.scene = "FARBANJE scena";
        o.model = hand ? "hand" : "foot";
        o.mode = mode;
        o.width = width;
        o.height = height;
        app_ = std::make_unique<GameApp>(o);
        std::string error;
        started_ = app_->Start(&error);
        EXPECT_TRUE(started_) << error;
        Frames(3); // loads after the first frame, starts in the next, removes the other model
        // Entering the brush mode flies to the last finger; the tests begin at the whole view,
        // where a finger is tapped.
        if (started_ && mode == "Brush") {
            ZoomTo(0);
        }
    }
    ~DesignScene() {
        app_.reset();
        GameState::Reset();
    }
    DesignScene(const DesignScene&) = delete;
    DesignScene& operator=(const DesignScene&) = delete;

    bool started() const { return started_; }
    // Nothing reads the null device's frames, so they are stepped undrawn (the game's own
    // read-backs, a save's thumbnail, are still drawn).
    void Frames(int n) {
        for (int i = 0; i < n && started_; ++i) {
            app_->StepUndrawn(1.0f / 60.0f);
        }
    }
    GameApp& app() { return *app_; }
    const TempDir& dir() const { return dir_; }
    // Runs frames until the file exists (a save writes over several frames), then a few more.
    bool WaitForFile(const std::string& path) {
        for (int i = 0; i < 120 && !File::Exists(path); ++i) {
            Frames(1);
        }
        Frames(3);
        return File::Exists(path);
    }

    // Zooms as the menus do and waits until the camera has arrived and the pose has settled.
    void ZoomTo(int target) {
        SC::menuManager->Zoom(target);
        // The hand's collider is off while its camera moves; a foot move lasts two seconds.
        const GameObject* handSkin = GameObject::Find("femaleHand");
        const BoxCollider* moving =
            handSkin != nullptr ? handSkin->GetComponent<BoxCollider>() : nullptr;
        for (int frame = 0; frame < 2400; ++frame) {
            Frames(1);
            if (moving != nullptr ? moving->enabled() : frame > 130) {
                break;
            }
        }
        Frames(30);
    }

    // Plays a drag through the game's pointer input.
    void Drag(Vector3 from, Vector3 to) {
        const std::string script = "drag " + std::to_string(static_cast<int>(from.x)) + " " +
                                   std::to_string(static_cast<int>(from.y)) + " " +
                                   std::to_string(static_cast<int>(to.x)) + " " +
                                   std::to_string(static_cast<int>(to.y)) + " 8\nwait 2";
        ScenarioRunner runner([this] { Frames(1); }, app_->pointer(), nullptr);
        const ScenarioResult r = runner.Run(ScenarioScript::Parse(script));
        EXPECT_TRUE(r.ok) << r.message;
    }

    // The editor camera of the model in use.
    const Camera& camera() const {
        return *GlobalVariables::GetAnimationSaka()->GetComponent<Camera>();
    }
    // The node the model turns about.
    Transform& pivot() const {
        return GameObject::Find(hand_ ? "femaleHandNUL" : "Foot02")->transform();
    }

private:
    bool hand_;
    TempDir dir_;
    std::unique_ptr<GameApp> app_;
    bool started_ = false;
};

// A texture's pixels, to compare states of a painted nail.
inline std::vector<Color32> PixelsOf(const Texture2D& tex) {
    return {tex.data(), tex.data() + tex.width() * tex.height()};
}
