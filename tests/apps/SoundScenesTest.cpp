/*
 * Runs two game scenes headless on the null device and checks that the mute state agrees wherever
 * it is held: the manager's flag, the mixer's Master volume, the canvas audio source, the two
 * nodes of the switch and the stored preference. A test starts a SoundScenes over a TempDir, which
 * steps the game until it has settled, then presses buttons, steps more frames and asks Muted or
 * SoundOn about the whole state at once. The folder belongs to the test, not to the game object,
 * so a second game over the same folder reads what the first one stored.
 */
#include "GameApp.h"
#include "support/TempDir.h"

#include "game/core/GameState.h"
#include "game/menus/SoundManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The order matters to the restart test: it begins in entry 0, loads entry 1 and expects the
// ColoringMenu there.
constexpr const char* kScenes[] = {"Meni scena", "FARBANJE scena"};

// The game headless without pixels in one scene, over a data folder that outlives it.
class SoundScenes {
public:
    // A constructor cannot use ASSERT, which returns from the function, so a failed start is only
    // recorded here. Tests must check started() before they touch the scene.
    SoundScenes(const TempDir& dir, const std::string& scene) {
        GameOptions o;
        o.headless = true;
        o.nullDevice = true;
        o.dataDir = (dir / "data").string();
        o.scene = scene;
        o.model = "hand";
        app_ = std::make_unique<GameApp>(o);
        std::string error;
        started_ = app_->Start(&error);
        EXPECT_TRUE(started_) << error;
        // 12 frames of 1/60 s are 0.2 s, twice the transition.
        Frames(12); // loaded, started, past the mixer's 0.1 s transition
    }
    // The app is destroyed by hand because members would otherwise outlive this body, and the
    // global state would be reset under a live scene.
    ~SoundScenes() {
        app_.reset();
        GameState::Reset();
    }
    SoundScenes(const SoundScenes&) = delete;
    SoundScenes& operator=(const SoundScenes&) = delete;

    bool started() const { return started_; }
    void Frames(int n) {
        // After a failed start this steps nothing, so the constructor can call it either way.
        for (int i = 0; i < n && started_; ++i) {
            app_->Step(1.0f / 60.0f);
        }
    }

private:
    std::unique_ptr<GameApp> app_;
    bool started_ = false;
};

// Needs a started scene, as it reads the manager, the Master group and the canvas directly. The
// switch's node is named after the current state: Mute is found while muted, and Unmute must not
// be.
bool Muted() {
    const SoundManager* sound = SoundManager::Instance();
    const auto master = sound->mainMixer->FindMatchingGroups("Master");
    return sound->mute && sound->mainMixer->GetVolume(*master.front()) == AudioMixer::kMinVolume &&
           !GameObject::Find("/Canvas")->GetComponent<AudioSource>()->enabled() &&
           GameObject::Find("/Canvas/Btn_Sound/Mute") != nullptr &&
           GameObject::Find("/Canvas/Btn_Sound/Unmute") == nullptr &&
           PlayerPrefs::GetString("mute") == "True";
}

// The counterpart of Muted, not its plain negation: a half-switched state fails both. Volume 0 is
// the level with the sound on; silence is kMinVolume.
bool SoundOn() {
    const SoundManager* sound = SoundManager::Instance();
    const auto master = sound->mainMixer->FindMatchingGroups("Master");
    return !sound->mute && sound->mainMixer->GetVolume(*master.front()) == 0.0f &&
           GameObject::Find("/Canvas")->GetComponent<AudioSource>()->isPlaying() &&
           GameObject::Find("/Canvas/Btn_Sound/Mute") == nullptr &&
           GameObject::Find("/Canvas/Btn_Sound/Unmute") != nullptr &&
           PlayerPrefs::GetString("mute") == "False";
}

// Each scene starts with the sound on, its switch mutes and unmutes, and every button it shows
// plays the click.
TEST(SoundScenesTest, EverySceneClicksAndSwitchesItsSound) {
    for (const char* scene : kScenes) {
        // A fresh folder for each scene, or the preference stored in the first pass would decide
        // how the second one starts.
        TempDir dir;
        SoundScenes game(dir, scene);
        ASSERT_TRUE(game.started());
        SoundManager* sound = SoundManager::Instance();
        ASSERT_NE(sound, nullptr) << scene;
        for (const auto* effect :
             {&sound->click, &sound->shutter, &sound->buy, &sound->addMoney, &sound->popout}) {
            ASSERT_TRUE(*effect && (*effect)->clip != nullptr &&
                        (*effect)->outputAudioMixerGroup != nullptr)
                << scene << ": every effect has its sound, through the mixer";
        }
        EXPECT_TRUE(SoundOn()) << scene << ": a first run has the sound on";

        // Its actions run as a click would (panels that are closed now refuse real presses);
        // what they say about the empty design does not matter here.
        LogCapture quiet;
        for (Button* button : GameObject::Find("/Canvas")->GetComponentsInChildren<Button>(true)) {
            // The switch is left out because invoking it here would change the mute state in the
            // middle of the loop; it is pressed on its own below.
            if (button->gameObject().parentObject()->name == "Btn_Sound") {
                continue;
            }
            // Stopped first, so that isPlaying proves this button's click and not the tail of the
            // one before.
            sound->click->Stop();
            button->onClick.Invoke();
            EXPECT_TRUE(sound->click->isPlaying()) << scene << ": " << button->gameObject().name;
        }

        sound->click->Stop();
        // Unmute is the node shown while the sound is on, so pressing it mutes.
        GameObject::Find("/Canvas/Btn_Sound/Unmute")->GetComponent<Button>()->Press();
        EXPECT_TRUE(sound->click->isPlaying()) << scene << ": the switch clicks too";
        // 10 frames are about 0.17 s, enough for the mixer's 0.1 s transition to end before the
        // volume is compared exactly.
        game.Frames(10);
        EXPECT_TRUE(Muted()) << scene;
        GameObject::Find("/Canvas/Btn_Sound/Mute")->GetComponent<Button>()->Press();
        game.Frames(10);
        EXPECT_TRUE(SoundOn()) << scene << ": two presses return to the start";
    }
}

TEST(SoundScenesTest, MutedStaysMutedAcrossASceneChangeAndARestart) {
    TempDir dir;
    {
        // The inner block destroys this game before the next one starts, so the second can know of
        // the mute only through the folder they share.
        SoundScenes game(dir, kScenes[0]);
        ASSERT_TRUE(game.started());
        GameObject::Find("/Canvas/Btn_Sound/Unmute")->GetComponent<Button>()->Press();
        // Loaded with no frame stepped after the press, so the mute has to hold even when the
        // scene changes at once.
        SceneManager::LoadScene(kScenes[1]);
        game.Frames(14);
        ASSERT_NE(GameObject::Find("/Canvas/ColoringMenu"), nullptr) << "in the design scene";
        EXPECT_TRUE(Muted()) << "after the scene change";
    }
    SoundScenes again(dir, kScenes[0]);
    ASSERT_TRUE(again.started());
    EXPECT_TRUE(Muted()) << "after a restart";
}

} // namespace
