/*
 * Checks what an AudioSource sends to the sound device and what it reports about itself.
 * NullAudioDevice renders when a test pulls frames, so playback advances by exact frame counts,
 * while Runtime::Step separately carries changed settings over to playing sounds. The tests
 * measure the pulled left channel, a constant level or a tone of whole periods, by its peak and
 * its sounding length.
 */
#include "platform/audio/AudioSource.h"

#include "AudioTestSupport.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace audiotest;

// With a flat level a single sample tells the volume, and overlapping sounds simply add up.
std::shared_ptr<AudioClip> Constant(int frames, float level) {
    return std::make_shared<AudioClip>("constant", kRate, 1,
                                       std::vector<float>(static_cast<std::size_t>(frames), level));
}

std::shared_ptr<AudioClip> Tone(int periods, float amplitude) {
    return std::make_shared<AudioClip>("tone", kRate, 1, Sine(kPeriod * periods, amplitude));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        source.playOnAwake = false;
        source.clip = Constant(2400, 0.5f); // 50 ms
    }

    // Pulling is what moves playback on: it renders the next frames and returns their left
    // channel.
    std::vector<float> Left(int frames) { return Channel(device.Pull(frames), 0); }

    // The order matters: the scene comes from the runtime, the engine refers to the device, and
    // the speaker is created last. Destruction runs the other way, so the engine goes before its
    // device.
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Test", 0);
    NullAudioDevice device{kRate};
    AudioEngine engine{device};
    GameObject* object = GameObject::Create("Speaker");
    AudioSource& source = object->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlayRunsTheClipOnceAndRestartsItWhenCalledAgain) {
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Left(1200);
    EXPECT_FLOAT_EQ(source.time(), 0.025f);
    source.Play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f) << "from the start again";
    // 4000 frames are more than the clip's 2400, so its end is included. Had the first sound gone
    // on beside the new one, the peak would be 1 instead of 0.5.
    const std::vector<float> left = Left(4000);
    EXPECT_EQ(Sounding(left).size(), 2400u) << "one clip's length, the replaced sound is gone";
    EXPECT_FLOAT_EQ(Peak(left), 0.5f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(engine.activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAreNotThePlayingSound) {
    const auto shot = Constant(480, 0.25f);
    source.PlayOneShot(shot);
    source.PlayOneShot(shot, 0.5f);
    EXPECT_FALSE(source.isPlaying());
    std::vector<float> left = Left(1000);
    // 0.25 at full volume plus 0.25 * 0.5 makes 0.375; both start on the same frame, so together
    // they sound for one shot's length.
    EXPECT_FLOAT_EQ(left[0], 0.375f);
    EXPECT_EQ(Sounding(left).size(), 480u);

    source.loop = true;
    source.Play();
    source.PlayOneShot(shot);
    EXPECT_FLOAT_EQ(Left(1)[0], 0.75f);
    runtime.Step();
    EXPECT_FLOAT_EQ(Left(1)[0], 0.75f) << "one-shots never loop, but they still play";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Peak(Left(1000)), 0.0f) << "Stop ends the one-shots too";
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    source.Play();
    Left(1200);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Peak(Left(1000)), 0.0f);
    EXPECT_FLOAT_EQ(source.time(), 0.025f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // Half of the 2400 frames were played before the pause; the other 1200 are left.
    EXPECT_EQ(Sounding(Left(4000)).size(), 1200u);
}

TEST_F(AudioSourceTest, ChangesReachPlayingSoundsOnceAFrame) {
    source.clip = Tone(1000, 0.5f);
    source.loop = true;
    source.Play();
    source.PlayOneShot(Constant(kRate, 0.2f));
    source.volume = 0.5f;
    // 0.5 from the tone plus 0.2 from the one-shot. The new volume is already set but waits for
    // the step, which then halves the sum to 0.35.
    EXPECT_FLOAT_EQ(Peak(Left(kPeriod)), 0.7f) << "not before the frame ends";
    runtime.Step();
    EXPECT_FLOAT_EQ(Peak(Left(kPeriod)), 0.35f) << "both sounds follow the volume";

    source.mute = true;
    runtime.Step();
    float before = source.time();
    EXPECT_EQ(Peak(Left(kPeriod * 4)), 0.0f);
    EXPECT_NEAR(source.time() - before, 4.0f * kPeriod / kRate, 1e-6f) << "muted sounds go on";

    source.mute = false;
    source.volume = 7.0f; // clamped to 1
    // At pitch 2 the 64 frames pulled cover 128 frames of the clip. The pulls so far add up to
    // whole periods, so reading every second frame still lands on a crest and the peak stays
    // exact.
    source.pitch = 2.0f;
    runtime.Step();
    before = source.time();
    EXPECT_FLOAT_EQ(Peak(Left(kPeriod)), 0.7f);
    EXPECT_NEAR(source.time() - before, 2.0f * kPeriod / kRate, 1e-6f) << "twice the speed";

    // Less than one pass of the clip is left, and at pitch 2 the 64000 frames pulled are more than
    // enough for it.
    source.loop = false;
    runtime.Step();
    Left(kPeriod * 1000);
    EXPECT_FALSE(source.isPlaying()) << "a loop switched off ends at the clip's end";
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlay) {
    // The source can be off by itself or through its object. Both are switched on again at the end
    // of a round, so the next one begins with a single cause.
    for (const auto& disable : std::vector<std::function<void()>>{
             [this] { source.SetEnabled(false); }, [this] { object->SetActive(false); }}) {
        disable();
        LogCapture cap;
        source.Play();
        source.PlayOneShot(source.clip);
        EXPECT_EQ(cap.Messages(LogType::Warning),
                  std::vector<std::string>(2, "Can not play a disabled audio source"));
        EXPECT_EQ(Peak(Left(100)), 0.0f);
        source.SetEnabled(true);
        object->SetActive(true);
    }
    LogCapture cap;
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(cap.Contains(LogType::Error, "PlayOneShot was called with a null AudioClip."));
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsEverySound) {
    struct Case {
        const char* what;
        std::function<void(GameObject&, AudioSource&)> act;
    };
    const Case cases[] = {
        {"disable", [](GameObject&, AudioSource& s) { s.SetEnabled(false); }},
        {"deactivate", [](GameObject& o, AudioSource&) { o.SetActive(false); }},
        {"destroy",
         [this](GameObject&, AudioSource& s) {
             // Destroy takes effect with the frame, so a step is needed before the voices are
             // counted; DestroyImmediate below needs none.
             Object::Destroy(&s);
             runtime.Step();
         }},
        {"destroy object", [](GameObject& o, AudioSource&) { Object::DestroyImmediate(&o); }},
    };
    for (const Case& c : cases) {
        // Two of the cases destroy the source or its object, so each round makes its own. After
        // act the checks turn to the engine and the device, because speaker and played may be gone
        // by then.
        GameObject& speaker = *GameObject::Create("Speaker");
        AudioSource& played = speaker.AddComponent<AudioSource>();
        played.clip = Constant(kRate, 0.5f);
        played.Play();
        played.PlayOneShot(played.clip);
        ASSERT_EQ(engine.activeVoiceCount(), 2) << c.what;
        c.act(speaker, played);
        EXPECT_EQ(engine.activeVoiceCount(), 0) << c.what;
        EXPECT_EQ(Peak(Left(100)), 0.0f) << c.what;
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    GameObject& music = *GameObject::Create("Music");
    // The object is inactive while the clip is set; otherwise the source would wake with no clip
    // to play. playOnAwake keeps its default here.
    music.SetActive(false);
    AudioSource& track = music.AddComponent<AudioSource>();
    track.clip = Constant(kRate, 0.5f);
    EXPECT_FALSE(track.isPlaying());
    music.SetActive(true);
    EXPECT_TRUE(track.isPlaying());
    track.SetEnabled(false);
    EXPECT_FALSE(track.isPlaying());
    track.SetEnabled(true);
    EXPECT_TRUE(track.isPlaying());
    EXPECT_FLOAT_EQ(track.time(), 0.0f);

    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_FALSE(source.isPlaying()) << "playOnAwake off";
}

TEST_F(AudioSourceTest, ASnapshotTransitionSetsTheLevelOfRoutedSources) {
    const auto mixer = AudioMixer::Parse("Mixer", R"(<audioMixer>
        <group name="Master"/><group name="Effects" parent="Master"/>
        <snapshot name="Loud"/>
        <snapshot name="Quiet"><volume group="Effects" value="-40"/></snapshot>
      </audioMixer>)");
    ASSERT_NE(mixer, nullptr);
    AudioSource& direct = GameObject::Create("Direct")->AddComponent<AudioSource>();
    for (AudioSource* s : {&source, &direct}) {
        s->clip = Tone(10, 0.5f);
        s->loop = true;
    }
    source.outputAudioMixerGroup = mixer->FindMatchingGroups("Effects").front();
    source.Play();
    const auto level = [this] { return Peak(Left(kPeriod * 4)); };
    EXPECT_FLOAT_EQ(level(), 0.5f);

    mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);
    struct Stage {
        int frames;
        float db;
    };
    // The stages end after 15, 30 and 60 frames of the one-second move. At -10 dB the tone's 0.5
    // becomes about 0.158, at -40 dB 0.005.
    for (const Stage& stage : {Stage{15, -10.0f}, Stage{15, -20.0f}, Stage{30, -40.0f}}) {
        for (int i = 0; i < stage.frames; ++i) {
            runtime.Step();
        }
        EXPECT_NEAR(level(), 0.5f * Gain(stage.db), 1e-4f) << stage.db << " dB";
    }
    direct.Play();
    // The frames pulled so far are whole periods, so both tones run in phase and their peaks add
    // up to 0.505.
    EXPECT_NEAR(level(), 0.5f + 0.5f * Gain(-40.0f), 1e-4f) << "unrouted sources stay as loud";
}

TEST_F(AudioSourceTest, ACopyKeepsTheSettings) {
    source.volume = 0.3f;
    source.pitch = 1.5f;
    source.mute = true;
    source.loop = true;
    GameObject* copy = Object::Instantiate(*object);
    const AudioSource& copied = *copy->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(copied.volume, 0.3f);
    EXPECT_FLOAT_EQ(copied.pitch, 1.5f);
    EXPECT_TRUE(copied.mute);
    EXPECT_TRUE(copied.loop);
    EXPECT_FALSE(copied.playOnAwake);
}

// No AudioEngine exists here, so the calls have nothing to play on; the source has to report
// itself stopped at time 0 rather than fail.
TEST(AudioSourceWithoutEngineTest, PlaysNothingQuietly) {
    Runtime runtime;
    runtime.CreateScene("Test", 0);
    AudioSource& source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source.clip = Constant(100, 0.5f);
    source.Play();
    source.PlayOneShot(source.clip);
    source.Pause();
    runtime.Step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

} // namespace
