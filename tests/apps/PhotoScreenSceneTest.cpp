/*
 * Runs the photo screen inside a live design scene and checks the hand's pose, the background, the
 * light, and the photo with what reaches the host. Each test builds a DesignScene, drives it
 * through SC::menuManager and then looks at the scene's objects, often after some frames, because
 * poses and photos take several frames to finish. Tests that send a picture install a
 * RecordingHost that writes into a vector in the test body, so the log can still be read after
 * that host is replaced. FinishPhoto has to run between CreatePhoto and the checks on its result.
 */
#include "DesignSceneFixture.h"

#include "game/menus/Menu.h"
#include "game/menus/PhotoScreen.h"
#include "platform/anim/Animator.h"
#include "platform/host/Host.h"
#include "platform/io/PngCodec.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ResourceTextures.h"
#include "platform/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records the host calls; the picture calls answer as told.
class RecordingHost : public Host {
public:
    // Holds copies, because the method name and the arguments arrive as views that need not
    // outlive the call.
    struct Made {
        std::string method;
        std::vector<HostArgument> arguments;
    };
    // The log stays with the caller and must outlive the host. The answer is fixed for the host's
    // life, so a test that needs another answer installs a new host.
    explicit RecordingHost(std::vector<Made>* log, bool succeed = true)
        : made_(log), succeed_(succeed) {}
    // The call is logged before the answer is chosen, so a refused call counts in the log just
    // like an accepted one.
    bool Call(std::string_view method, std::span<const HostArgument> arguments,
              std::string* error) override {
        made_->push_back({std::string(method), {arguments.begin(), arguments.end()}});
        if (!succeed_) {
            *error = "refused";
        }
        return succeed_;
    }

private:
    std::vector<Made>* made_;
    bool succeed_;
};

class PhotoScreenSceneTest : public ::testing::Test {
protected:
    // The installed host is global state. Left in place, it would carry over into the next test
    // with a pointer to a log that ended with the test body.
    void TearDown() override { Host::Install(nullptr); }

    // Looks the button up by its path below the picker. A missing one is reported as a non-fatal
    // failure, since a fatal assertion cannot be used in a function that returns a value.
    static GameObject* Button(const std::string& path) {
        GameObject* go = GameObject::Find("Canvas/PhotoMenu/Picker/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    // Gives null when the scene has no 3DHand or it has no Animator; the foot case accepts that.
    static Animator* HandAnimator() {
        GameObject* hand = GameObject::Find("3DHand");
        return hand != nullptr ? hand->GetComponent<Animator>() : nullptr;
    }
    // Runs frames until the photo task has ended.
    static void FinishPhoto(DesignScene& scene) {
        // The limit of 20 frames ends the loop even if the capture never does, so the test goes on
        // to its checks instead of hanging.
        for (int i = 0; i < 20 && SC::menuManager->PhotoCaptureRunning(); ++i) {
            scene.Frames(1);
        }
    }
};

TEST_F(PhotoScreenSceneTest, Pose2AnimatesTheHandAndMovesTheFootCamera) {
    for (const bool hand : {true, false}) {
        SCOPED_TRACE(hand ? "hand" : "foot");
        DesignScene scene(hand, 1280, 720, "SkinColor");
        ASSERT_TRUE(scene.started());
        MenuManager& menu = *SC::menuManager;
        GameObject* modeBar = GameObject::Find("Canvas/ModeBar");
        ASSERT_NE(modeBar, nullptr);
        menu.ShowPhotoScreen();
        scene.Frames(2);
        EXPECT_FALSE(modeBar->activeSelf());
        menu.SetPose(Button("Poses/Pose_2"));
        // The pose needs time to take hold: the animator state and the camera target are read only
        // after these 40 frames.
        scene.Frames(40);
        Animator* animator = HandAnimator();
        if (hand) {
            ASSERT_NE(animator, nullptr);
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Poza2"));
            // The hand's pose leaves the camera target at 0, the same value the foot returns to
            // after Back.
            EXPECT_EQ(GlobalVariables::GetAnimationSaka()->Target(), 0);
        } else {
            // The foot's poses are camera views; no hand clip starts.
            EXPECT_EQ(GlobalVariables::GetAnimationSaka()->Target(), 7);
            EXPECT_TRUE(animator == nullptr ||
                        !animator->GetCurrentAnimatorStateInfo(0).IsName("Poza2"));
        }
        // Back returns to the editor at the whole view, with its bars.
        menu.ShowPreviousMenu();
        scene.Frames(2);
        EXPECT_FALSE(menu.PhotoScreenOpen());
        EXPECT_TRUE(modeBar->activeSelf());
        EXPECT_EQ(GlobalVariables::GetAnimationSaka()->Target(), 0);
    }
}

TEST_F(PhotoScreenSceneTest, TheSamePoseTwiceAnimatesOnce) {
    DesignScene scene(true, 1280, 720, "SkinColor");
    ASSERT_TRUE(scene.started());
    MenuManager& menu = *SC::menuManager;
    menu.ShowPhotoScreen();
    menu.SetPose(Button("Poses/Pose_3"));
    scene.Frames(60);
    Animator& animator = *HandAnimator();
    // Kept as a copy, because the comparison below needs the time from before the second press.
    const AnimatorStateInfo first = animator.GetCurrentAnimatorStateInfo(0);
    ASSERT_TRUE(first.IsName("Poza3"));
    // A second trigger would restart the pose clip through its own transition.
    menu.SetPose(Button("Poses/Pose_3"));
    scene.Frames(1);
    const AnimatorStateInfo second = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(second.IsName("Poza3"));
    // A restarted clip would begin again near 0, while one that plays on has a larger time. The
    // name alone could not tell the two apart.
    EXPECT_GT(second.normalizedTime, first.normalizedTime);
}

TEST_F(PhotoScreenSceneTest, BackgroundButtonsSetTheSpheresPictureAndColour) {
    DesignScene scene(true, 1280, 720, "SkinColor");
    ASSERT_TRUE(scene.started());
    // Made here rather than found in the picker, so the background has to follow from the object's
    // name, as it does in BackgroundFor.
    GameObject* stray = GameObject::Create("Background_9");
    for (GameObject* button :
         {Button("Backgrounds/Background_2"), Button("Backgrounds/Background_4"),
          Button("Backgrounds/Background_3"), Button("Backgrounds/Background_1"), stray}) {
        SCOPED_TRACE(button->name);
        const Material& before =
            *GameObject::Find("WorldSphere")->GetComponent<MeshRenderer>()->material();
        // Read before the press, because SetBackground may change the material that `before`
        // refers to.
        const auto textureBefore = before.GetTexture("_node_2");
        SC::menuManager->SetBackground(button);
        // Fetched again after the press, in case the renderer now holds a different material.
        const Material& m =
            *GameObject::Find("WorldSphere")->GetComponent<MeshRenderer>()->material();
        const PhotoScreen::Background expected = PhotoScreen::BackgroundFor(button->name);
        EXPECT_EQ(Color32(m.GetColor("_node_41")), expected.colour);
        // An empty texture name in the table means that the press changes the colour and leaves
        // the sphere's picture as it was.
        EXPECT_EQ(m.GetTexture("_node_2"), expected.texture.empty()
                                               ? textureBefore
                                               : Resources::Load<Texture2D>(expected.texture));
    }
}

TEST_F(PhotoScreenSceneTest, TheModelTakesTheBackgroundsLightUntilTheScreenCloses) {
    DesignScene scene(true, 1280, 720, "SkinColor");
    ASSERT_TRUE(scene.started());
    const Light& key = *GameObject::Find("Directional light")->GetComponent<Light>();
    const SceneRenderer& renderer = *SceneRenderer::Current();
    // Reads the light and the renderer through references on each call, so the same lambda gives
    // the values before, during and after the photo screen.
    const auto seen = [&] {
        return PhotoScreen::Light{key.color, key.intensity, renderer.ambientSky,
                                  renderer.ambientGround, renderer.rimTint};
    };
    // Must be read before the photo screen opens, as it is the baseline for the light that has to
    // come back.
    const PhotoScreen::Light editor = seen();
    MenuManager& menu = *SC::menuManager;
    menu.ShowPhotoScreen();
    for (const char* name : {"Background_2", "Background_3", "Background_4", "Background_1"}) {
        SCOPED_TRACE(name);
        menu.SetBackground(Button(std::string("Backgrounds/") + name));
        scene.Frames(1);
        EXPECT_EQ(seen(), PhotoScreen::BackgroundFor(name).light);
    }
    menu.SetBackground(Button("Backgrounds/Background_2"));
    // Shows that the light really differs from the editor's at this point. Without it, the last
    // check could pass even if the backgrounds never touched the light.
    EXPECT_NE(seen(), editor);
    menu.ShowPreviousMenu();
    scene.Frames(1);
    EXPECT_EQ(seen(), editor);
}

TEST_F(PhotoScreenSceneTest, ASecondPressDuringACaptureIsIgnored) {
    DesignScene scene(true, 720, 1280, "SkinColor");
    ASSERT_TRUE(scene.started());
    std::vector<RecordingHost::Made> made;
    Host::Install(std::make_unique<RecordingHost>(&made));
    MenuManager& menu = *SC::menuManager;
    menu.ShowPhotoScreen();
    menu.CreatePhoto();
    scene.Frames(1);
    // One frame after the first press the capture should still be running. If this press were
    // obeyed as well, the log would hold two calls instead of one.
    menu.CreatePhoto();
    FinishPhoto(scene);
    // Extra frames give a wrongly queued second photo the chance to show up in the log.
    scene.Frames(2);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].method, "SaveToSD");
    const std::string path = MenuManager::PhotoPath();
    EXPECT_EQ(made[0].arguments, (std::vector<HostArgument>{path, std::string("Image saved")}));
    // The square of a tall screen: its width, from its middle.
    const auto image = DecodePng(*File::ReadAllBytes(path));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 720);
    EXPECT_EQ(image->height, 720);
    EXPECT_TRUE(menu.shareImageMenu->IsOpen());
    // Once it has ended the next photo is taken again.
    menu.CreatePhoto();
    FinishPhoto(scene);
    // The log was not cleared, so two means the first photo's call plus this one.
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(PhotoScreenSceneTest, BeforeAPhotoNothingIsSentAndThePlayerIsTold) {
    DesignScene scene(true, 1280, 720, "SkinColor");
    ASSERT_TRUE(scene.started());
    // A photo from an earlier run is not this screen's.
    File::WriteAllBytesAtomic(MenuManager::PhotoPath(), std::vector<std::uint8_t>{1, 2, 3});
    std::vector<RecordingHost::Made> made;
    Host::Install(std::make_unique<RecordingHost>(&made));
    MenuManager& menu = *SC::menuManager;
    menu.SaveImageToPhone();
    menu.ShareToAll();
    // Neither saving nor sharing may reach the host, even though a file lies at the photo path:
    // its presence alone does not count as a photo.
    EXPECT_TRUE(made.empty());
    ASSERT_FALSE(menu.listOfCommentsForAlert.empty());
    EXPECT_EQ(menu.listOfCommentsForAlert.back(), PhotoScreen::kNoPhotoYet);
}

TEST_F(PhotoScreenSceneTest, AHostToldTheOutcomeAndWithoutOneThePlayerIsTold) {
    DesignScene scene(true, 1280, 720, "SkinColor");
    ASSERT_TRUE(scene.started());
    std::vector<RecordingHost::Made> made;
    Host::Install(std::make_unique<RecordingHost>(&made));
    MenuManager& menu = *SC::menuManager;
    // The cases need a photo taken in this scene, otherwise saving and sharing would stop at the
    // message that there is none yet.
    menu.CreatePhoto();
    FinishPhoto(scene);
    struct Case {
        const char* name;
        bool host;
        bool succeed;
        bool share;
        std::string alert; // empty: the game adds none, the host tells the player
    };
    using PhotoScreen::HostCall;
    using PhotoScreen::ResultMessage;
    // An alert is expected only where no host is installed. A host that refuses still leaves the
    // alert list empty, so "refused" and "share refused" expect the same as their successful
    // partners.
    const std::vector<Case> cases = {
        {"saved", true, true, false, ""},
        {"refused", true, false, false, ""},
        {"no host", false, false, false, ResultMessage(HostCall::SaveToGallery, false)},
        {"shared", true, true, true, ""},
        {"share refused", true, false, true, ""},
        {"share without a host", false, false, true, ResultMessage(HostCall::Share, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        made.clear();
        Host::Install(c.host ? std::make_unique<RecordingHost>(&made, c.succeed) : nullptr);
        // Emptied for each case, so that a size of 1 below counts this case's alert alone.
        menu.listOfCommentsForAlert.clear();
        menu.listOfMessagesForAlert.clear();
        c.share ? menu.ShareToAll() : menu.SaveImageToPhone();
        if (c.alert.empty()) {
            EXPECT_TRUE(menu.listOfCommentsForAlert.empty());
        } else {
            ASSERT_EQ(menu.listOfCommentsForAlert.size(), 1u);
            EXPECT_EQ(menu.listOfCommentsForAlert.back(), c.alert);
        }
        // Without a host nothing can be logged, and the arguments of a save are already checked in
        // the capture test.
        if (c.share && c.host) {
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(made[0].arguments,
                      (std::vector<HostArgument>{MenuManager::PhotoPath(),
                                                 GlobalVariables::rateUrlANDROID}));
        }
    }
}

} // namespace
