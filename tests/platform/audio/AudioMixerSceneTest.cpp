/*
 * Resolves mixers, snapshots and groups from asset paths, and checks that a source routed in a
 * scene file reacts to them. A path names the mixer, then after '#' one of its parts; the type
 * asked for decides whether that part is looked up as a snapshot or a group. Parts found this way
 * belong to one shared mixer, so switching a snapshot changes the gain seen through a group
 * resolved elsewhere.
 */
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/Application.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFileReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>

namespace {

class AudioMixerSceneTest : public ::testing::Test {
protected:
    // Both steps must precede any Resolve call. The assets path is global, so the destructor
    // clears it again.
    AudioMixerSceneTest() {
        RegisterAudioComponents();
        Application::SetAssetsPath(NA_ASSET_DIR);
    }
    ~AudioMixerSceneTest() override { Application::SetAssetsPath(""); }

    // The resolver returns an untyped pointer. The cast back is valid because the lookup is keyed
    // by the same T.
    template <class T>
    static std::shared_ptr<T> Resolve(const std::string& path, std::string* error) {
        return std::static_pointer_cast<T>(
            AssetResolvers::Resolve(std::type_index(typeid(T)), path, error));
    }

    Runtime runtime;
    // Initialised from runtime, so it must stay declared after it.
    Scene& scene = runtime.CreateScene("Test", 0);
};

TEST_F(AudioMixerSceneTest, PathsNameTheMixerItsSnapshotsAndItsGroups) {
    struct Case {
        std::string path;
        bool snapshot; // else a group
        std::string error;
    };
    const Case cases[] = {
        {"Audio/MainMixer#Mute", true, ""},
        {"Audio/MainMixer#Unmute", true, ""},
        {"Audio/MainMixer#Effects", false, ""},
        {"Audio/MainMixer#Master", false, ""},
        {"Audio/MainMixer#Loud", true, "mixer 'MainMixer' has no snapshot 'Loud'"},
        {"Audio/MainMixer#Effect", false, "mixer 'MainMixer' has no group 'Effect'"},
        {"Audio/MainMixer", true, "'Audio/MainMixer' names no part of a mixer (\"Mixer#Name\")"},
        {"Audio/None#Mute", false, "no mixer 'Audio/None'"},
    };
    // Held for the whole test, so the last check can compare the snapshot's mixer with this very
    // instance.
    const std::shared_ptr<AudioMixer> mixer = Resolve<AudioMixer>("Audio/MainMixer", nullptr);
    ASSERT_NE(mixer, nullptr);
    for (const Case& c : cases) {
        std::string error;
        // Both branches are cast to void pointers because the conditional needs a single type;
        // only null or not null matters below.
        const std::shared_ptr<void> found =
            c.snapshot ? std::static_pointer_cast<void>(Resolve<AudioMixerSnapshot>(c.path, &error))
                       : std::static_pointer_cast<void>(Resolve<AudioMixerGroup>(c.path, &error));
        EXPECT_EQ(error, c.error) << c.path;
        // A result is null exactly when an error is expected, and on success the error string
        // stays empty.
        EXPECT_EQ(found == nullptr, !c.error.empty()) << c.path;
    }
    EXPECT_EQ(Resolve<AudioMixerSnapshot>("Audio/MainMixer#Mute", nullptr)->audioMixer(), mixer)
        << "a snapshot from a path is the loaded mixer's own";
}

// A source's group keeps the mixer alive even when nothing else holds it, so a snapshot switched
// later still reaches the source.
TEST_F(AudioMixerSceneTest, ASourceRoutedInTheSceneFileFollowsTheSnapshots) {
    const std::string text = R"(<scene name="S">
  <object name="Speaker">
    <AudioSource playOnAwake="0" outputAudioMixerGroup="Audio/MainMixer#Effects"/>
  </object>
</scene>)";
    // Asserted because the next line dereferences the object that this loads.
    ASSERT_TRUE(SceneFileReader::LoadText(text, "routed.xml", scene));
    const AudioSource* source = GameObject::Find("Speaker")->GetComponent<AudioSource>();
    ASSERT_NE(source->outputAudioMixerGroup, nullptr);
    const std::shared_ptr<AudioMixer> mixer = source->outputAudioMixerGroup->audioMixer();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(Resolve<AudioMixer>("Audio/MainMixer", nullptr), mixer) << "one shared mixer";
    EXPECT_FLOAT_EQ(mixer->GetGain(*source->outputAudioMixerGroup), 1.0f);
    // A transition time of 0 takes effect at once, so the gain drops from 1 to 0 with no update in
    // between. The snapshot is resolved separately from the source, yet reaches its group through
    // the shared mixer.
    Resolve<AudioMixerSnapshot>("Audio/MainMixer#Mute", nullptr)->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(mixer->GetGain(*source->outputAudioMixerGroup), 0.0f);
}

} // namespace
