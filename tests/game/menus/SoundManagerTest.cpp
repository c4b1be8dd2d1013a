/*
 * Checks the sound manager in scenes loaded from XML files that the fixture writes to a temporary
 * folder, with the preferences stored beside them. Restart stands for a new process and Load for a
 * scene change; after them the manager should have applied the stored choice to the mixer, the
 * music and the buttons. ExpectMuted compares all of these at once, and listener counts show
 * whether button actions were added once only. The runtime has to be gone before the preferences
 * are closed, an order that both Restart and the destructor keep.
 */
#include "game/menus/SoundManager.h"

#include "support/TempDir.h"

#include "game/core/GameComponents.h"
#include "game/core/GameState.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// A scene with the sound manager on "ScriptsHolder" and, on "Canvas", the music, the two sound
// buttons (the unmute one also bound to Mute in the file), a plain button, an inactive one and
// one whose file already plays the click.
std::string SceneText(const std::string& name) {
    // Only the name differs between scenes, so the same object paths work after each load. "Gone"
    // is listed among the mute buttons but has no components, so the manager meets an entry
    // without a button.
    return R"(<scene name=")" + name + R"(">
  <object name="ScriptsHolder">
    <SoundManager mainMixer="Audio/MainMixer" muteSnapshot="Audio/MainMixer#Mute"
                  unmuteSnapshot="Audio/MainMixer#Unmute">
      <click ref="/ScriptsHolder/Click"/>
      <muteButtons><item ref="/Canvas/Btn_Sound/Mute"/><item ref="/Canvas/Gone"/></muteButtons>
      <unmuteButtons><item ref="/Canvas/Btn_Sound/Unmute"/></unmuteButtons>
    </SoundManager>
    <object name="Click"><AudioSource playOnAwake="0" outputAudioMixerGroup="Audio/MainMixer#Effects"/></object>
  </object>
  <object name="Canvas">
    <RectTransform/>
    <AudioSource loop="1" outputAudioMixerGroup="Audio/MainMixer#Music"/>
    <object name="Btn_Sound">
      <RectTransform/>
      <object name="Mute"><RectTransform/><Button/></object>
      <object name="Unmute">
        <RectTransform/>
        <Button><onClick><item component="SoundManager" method="Mute"><target ref="/ScriptsHolder"/></item></onClick></Button>
      </object>
    </object>
    <object name="Plain"><RectTransform/><Button/></object>
    <object name="Hidden" active="0"><RectTransform/><Button/></object>
    <object name="Clicks">
      <RectTransform/>
      <Button><onClick><item component="SoundManager" method="ClickAudio"><target ref="/ScriptsHolder"/></item></onClick></Button>
    </object>
    <object name="Gone"/>
  </object>
</scene>)";
}

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        RegisterAllComponents();
        Application::SetAssetsPath(NA_ASSET_DIR);
        // The three files have the same contents, so a difference in how "Loading" is treated can
        // come only from the scene's name or its place in the build list.
        for (const char* name : {"Meni scena", "FARBANJE scena", "Loading"}) {
            File::WriteAllTextAtomic((dir_ / (std::string(name) + ".xml")).string(),
                                     SceneText(name));
        }
        // The paths are given without the ".xml" that the files above carry; adding it is left to
        // the loader.
        SceneManager::SetBuildList({{"Meni scena", (dir_ / "Meni scena").string()},
                                    {"FARBANJE scena", (dir_ / "FARBANJE scena").string()},
                                    {"Loading", (dir_ / "Loading").string()}});
        PlayerPrefs::Open(Prefs());
        Restart();
    }
    ~SoundManagerTest() override {
        // The scene objects go first, while the preferences, the game state and the assets path
        // are still there for them.
        runtime_.reset();
        GameState::Reset();
        PlayerPrefs::Close();
        SceneManager::SetBuildList({});
        Application::SetAssetsPath("");
    }

    std::string Prefs() const { return (dir_ / "prefs.sqlite").string(); }
    // A new process: the settings are read again from their file.
    void Restart() {
        // The audio engine and its device are not rebuilt; they last for the whole test.
        runtime_.reset();
        GameState::Reset();
        PlayerPrefs::Close();
        PlayerPrefs::Open(Prefs());
        runtime_ = std::make_unique<Runtime>();
        // This scene is not in the build list; it only gives the runtime something to step until a
        // test loads one.
        runtime_->CreateScene("Start");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime_->Step();
        }
    }
    // Loads after the next frame; Start runs in the one after it.
    void Load(const std::string& scene, int framesAfter = 1) {
        // LoadScene only requests the change and the next step carries it out. With framesAfter 0
        // the test stops right after the load, and with 10 it runs eleven steps in all.
        SceneManager::LoadScene(scene);
        Frames(1 + framesAfter);
    }

    // Looked up again on each call, because a scene load replaces the object and a kept reference
    // would dangle. A scene with the manager must be loaded, as the result is not checked.
    static SoundManager& Manager() {
        return *GameObject::Find("ScriptsHolder")->GetComponent<SoundManager>();
    }
    static Button& ButtonAt(const std::string& path) {
        return *GameObject::Find(path)->GetComponent<Button>();
    }
    // Find passes over inactive objects, which makes it a test of visibility.
    static bool Shown(const std::string& path) { return GameObject::Find(path) != nullptr; }
    static float MasterVolume() {
        const SoundManager& m = Manager();
        return m.mainMixer->GetVolume(*m.mainMixer->FindMatchingGroups("Master").front()).value();
    }
    static bool MusicOn() {
        return GameObject::Find("/Canvas")->GetComponent<AudioSource>()->enabled();
    }
    // A missing key stays apart from any stored text, so a test can tell that nothing was written.
    static std::optional<std::string> Stored() {
        if (!PlayerPrefs::HasKey("mute")) {
            return std::nullopt;
        }
        return PlayerPrefs::GetString("mute");
    }
    // Muted everywhere the player can tell: mixer, music, buttons, the stored choice.
    static void ExpectMuted(bool muted, const std::string& where) {
        EXPECT_EQ(Manager().mute, muted) << where;
        // With sound on the volume must be exactly 0, not merely above the minimum, so the
        // snapshot transition has to be over before this is called.
        EXPECT_FLOAT_EQ(MasterVolume(), muted ? AudioMixer::kMinVolume : 0.0f) << where;
        EXPECT_EQ(MusicOn(), !muted) << where;
        // The object named "Mute" is the one visible while muted, and "Unmute" the one visible
        // while sound is on. Each shows the present state, and pressing it switches to the other.
        EXPECT_EQ(Shown("/Canvas/Btn_Sound/Mute"), muted) << where;
        EXPECT_EQ(Shown("/Canvas/Btn_Sound/Unmute"), !muted) << where;
        EXPECT_EQ(Stored(), std::optional<std::string>(muted ? "True" : "False")) << where;
    }

    // Members are destroyed in reverse order: the engine goes before the device it was built on,
    // and the folder goes last.
    TempDir dir_;
    NullAudioDevice device_{48000};
    AudioEngine engine_{device_};
    std::unique_ptr<Runtime> runtime_;
};

TEST_F(SoundManagerTest, StoredChoiceIsRestoredOnLoad) {
    struct Case {
        std::optional<std::string> stored;
        bool muted;
    };
    // Letter case and surrounding blanks do not matter, so "TRUE" and " true " both mute. Text
    // that is neither word, such as "1", counts as sound on and is replaced by "False".
    const Case cases[] = {
        {std::nullopt, false}, // the first run: sound on, "False" stored
        {"True", true},        {"TRUE", true},   {" true ", true}, {"False", false},
        {"false", false},      {"maybe", false}, // unreadable: sound on, overwritten
        {"1", false},
    };
    for (const Case& c : cases) {
        const std::string where = "stored " + c.stored.value_or("(none)");
        // Each row ends with a value stored, so it is removed before the next row is set up.
        PlayerPrefs::DeleteAll();
        if (c.stored) {
            PlayerPrefs::SetString("mute", *c.stored);
        }
        Load("Meni scena", 10); // past Start and the 0.1 s snapshot transition
        ExpectMuted(c.muted, where);
    }
}

TEST_F(SoundManagerTest, OnePressTogglesOnceAndClicksOnceAndTwoPressesReturn) {
    Load("Meni scena", 10); // the first scene: both the load and the first frame bind
    // Each press runs one click action: added from code, or the file's own.
    struct Case {
        std::string path;
        int listeners; // code-added actions
    };
    const Case cases[] = {
        {"/Canvas/Btn_Sound/Unmute", 1}, // the click; its toggle is in the file
        {"/Canvas/Plain", 1},
        {"/Canvas/Clicks", 0}, // the file plays the click
    };
    for (const Case& c : cases) {
        // The load and the first frame both reach the binding code, so adding without a check
        // would give 2 where 1 is expected.
        EXPECT_EQ(ButtonAt(c.path).onClick.listenerCount(), c.listeners) << c.path;
    }
    // Reached through its parent, since Find would not return it. It is activated only now, so its
    // listener must have been added while it was inactive.
    GameObject::Find("/Canvas")->transform().Find("Hidden")->gameObject().SetActive(true);
    EXPECT_EQ(ButtonAt("/Canvas/Hidden").onClick.listenerCount(), 1) << "inactive buttons too";

    ExpectMuted(false, "at start");
    // The file already binds this button to Mute, so the manager may add only the click. A second
    // toggle from code would undo the first and leave the sound on.
    ButtonAt("/Canvas/Btn_Sound/Unmute").Press();
    Frames(10);
    ExpectMuted(true, "after one press on the file-bound button");
    EXPECT_EQ(ButtonAt("/Canvas/Btn_Sound/Mute").onClick.listenerCount(), 2)
        << "the toggle and the click, once each";
    ButtonAt("/Canvas/Btn_Sound/Mute").Press();
    Frames(10);
    ExpectMuted(false, "after the second press");
}

TEST_F(SoundManagerTest, TheLoadingSceneIsLeftAlone) {
    struct Case {
        std::string scene;
        bool handled;
    };
    for (const Case& c : {Case{"Meni scena", true}, Case{"Loading", false}}) {
        Restart();
        PlayerPrefs::DeleteAll();
        // With no frame after the load, the checks below see what the load itself did, before any
        // Start has run.
        Load(c.scene, 0); // loaded, before its first frame
        EXPECT_EQ(Stored().has_value(), c.handled) << c.scene;
        EXPECT_EQ(ButtonAt("/Canvas/Plain").onClick.listenerCount(), c.handled ? 1 : 0) << c.scene;
    }
}

TEST_F(SoundManagerTest, TheChoiceSurvivesASceneChangeAndARestart) {
    Load("Meni scena", 10);
    EXPECT_EQ(SoundManager::Instance(), &Manager());
    // The scene changes straight after the press, with no frames in between for the choice to
    // settle.
    ButtonAt("/Canvas/Btn_Sound/Unmute").Press();
    Load("FARBANJE scena", 10);
    EXPECT_EQ(SoundManager::Instance(), &Manager()) << "the new scene's manager";
    ExpectMuted(true, "in the next scene");
    // The scene change above could still rely on memory. Here the game state is reset and the
    // preferences are reopened, so the choice can come only from the file.
    Restart();
    Load("Meni scena", 10);
    ExpectMuted(true, "after a restart");
}

} // namespace
