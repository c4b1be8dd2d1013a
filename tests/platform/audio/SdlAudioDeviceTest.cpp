/*
 * Plays sounds through the SDL device and measures the blocks that reach its driver. The fixture
 * opens the device, puts an AudioEngine on it and has the output tap copy played blocks into a
 * list guarded by a mutex. The tests wait until further blocks have arrived and then measure the
 * collected left channel. Audio runs in real time, whereas snapshot transitions move with the
 * test's own Runtime steps, so waiting for a block does not advance them.
 */
#include "platform/audio/SdlAudioDevice.h"

#include "AudioTestSupport.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// The real output path, headless: SDL's dummy driver plays in real time into nothing, and the
// device's tap shows every block that went to the driver.
namespace {

using namespace audiotest;

constexpr int kBlock = 1024; // 16 tone periods

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    // Static because it initializes the device member; the driver has to be chosen before the
    // device is opened.
    static std::unique_ptr<SdlAudioDevice> OpenDevice() {
        UseDummyAudioDriver();
        return SdlAudioDevice::Open(kRate, kBlock);
    }

    void SetUp() override {
        ASSERT_NE(device, nullptr);
        engine = std::make_unique<AudioEngine>(*device);
        device->SetOutputTap([this](std::span<const float> block) {
            std::lock_guard lock(mutex_);
            blocks_.emplace_back(block.begin(), block.end());
        });
    }
    // The tap captures this and uses mutex_ and blocks_, which are destroyed before the device, so
    // it has to come off first. TearDown also runs after a failed SetUp, when device is null.
    void TearDown() override {
        if (device) {
            device->SetOutputTap({});
        }
    }

    std::size_t BlockCount() {
        std::lock_guard lock(mutex_);
        return blocks_.size();
    }
    // Waits (without a time limit that matters: the dummy driver plays a block every ~21 ms)
    // until the device has played n more blocks.
    bool WaitForBlocks(std::size_t n) {
        // Counts from the blocks already there, so callers wait for new output. The 20 s deadline
        // is far beyond the length of a block and turns a stalled device into a failed test
        // instead of a hang.
        const std::size_t target = BlockCount() + n;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (BlockCount() < target) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // back() needs at least one block, so callers wait for blocks first.
    std::vector<float> LastBlockLeft() {
        std::lock_guard lock(mutex_);
        return Channel(blocks_.back(), 0);
    }
    // Joins the blocks so that a sound crossing their borders can be measured in one piece.
    std::vector<float> EverythingLeft() {
        std::lock_guard lock(mutex_);
        std::vector<float> all;
        for (const auto& block : blocks_) {
            all.insert(all.end(), block.begin(), block.end());
        }
        return Channel(all, 0);
    }

    std::unique_ptr<SdlAudioDevice> device = OpenDevice();
    std::unique_ptr<AudioEngine> engine;
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Test", 0);
    AudioSource& source = GameObject::Create("Speaker")->AddComponent<AudioSource>();

private:
    std::mutex mutex_;
    std::vector<std::vector<float>> blocks_;
};

TEST_F(SdlAudioDeviceTest, PlaysTheAskedFormatAndIsTheOnlyOne) {
    EXPECT_EQ(device->sampleRate(), kRate);
    ASSERT_TRUE(WaitForBlocks(2));
    EXPECT_GE(device->framesPlayed(), 2 * kBlock);
    EXPECT_EQ(Peak(LastBlockLeft()), 0.0f) << "nothing plays yet";
    EXPECT_EQ(LastBlockLeft().size(), static_cast<std::size_t>(kBlock));

    LogCapture cap;
    EXPECT_EQ(SdlAudioDevice::Open(), nullptr);
    EXPECT_TRUE(cap.Contains(LogType::Error, "Audio: the sound device is already open"));
}

TEST_F(SdlAudioDeviceTest, AOneShotReachesTheDriverOnceAtItsLevel) {
    // Starting a quarter period in puts the first frame on a crest, and after 75 periods the last
    // frame lies next to one. Both ends are loud, so the WAV's length can be checked to the frame.
    const std::vector<float> tone = Sine(4800, 0.5f, 1, kToneHz, kRate, kPeriod / 4);
    const auto ogg = File::ReadAllBytes(DataFile("sine750.ogg"));
    ASSERT_TRUE(ogg);
    struct Case {
        const char* what;
        std::shared_ptr<AudioClip> clip;
        float lengthTolerance; // frames
        float levelTolerance;
    };
    const Case cases[] = {
        {"wav", AudioClip::Decode("wav", MakeWav(tone, 1, kRate)), 0.0f, 1e-4f},
        {"ogg", AudioClip::Decode("ogg", *ogg), 4.0f, 6e-3f}, // lossy, and starts at a zero
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.clip, nullptr) << c.what;
        ASSERT_TRUE(WaitForBlocks(1));
        // Frames heard before this point are skipped, which keeps the previous case out of the
        // measurement.
        const std::size_t start = EverythingLeft().size();
        source.PlayOneShot(c.clip, 0.5f);
        while (engine->activeVoiceCount() > 0) {
            ASSERT_TRUE(WaitForBlocks(1)) << c.what;
        }
        // Once the voice has ended, its last block may still be on the way; two further blocks
        // bring it in and show the silence after it.
        ASSERT_TRUE(WaitForBlocks(2));
        const std::vector<float> all = EverythingLeft();
        const std::span<const float> heard = std::span(all).subspan(start);
        const Span sounding = Sounding(heard);
        EXPECT_NEAR(static_cast<float>(sounding.size()), 4800.0f, c.lengthTolerance) << c.what;
        const std::span<const float> played = heard.subspan(sounding.begin, sounding.size());
        // 0.5 in the clip times 0.5 for the shot is 0.25, an RMS of about 0.177. Silence around
        // the sound would lower that, so it is cut away first.
        EXPECT_NEAR(Rms(played), SineRms(0.25f), c.levelTolerance) << c.what;
        EXPECT_NEAR(Peak(played), 0.25f, c.levelTolerance * 3) << c.what;
        EXPECT_EQ(Peak(heard.subspan(sounding.end)), 0.0f) << c.what << " plays once";
    }
}

TEST_F(SdlAudioDeviceTest, ASnapshotTransitionReachesTheDriverStepByStep) {
    const auto mixer = AudioMixer::Parse("Mixer", R"(<audioMixer snapshot="Loud">
        <group name="Master" volume="-6"/><group name="Effects" parent="Master"/>
        <snapshot name="Loud"/>
        <snapshot name="Quiet"><volume group="Effects" value="-30"/></snapshot>
      </audioMixer>)");
    ASSERT_NE(mixer, nullptr);
    source.clip = std::make_shared<AudioClip>("tone", kRate, 1, Sine(kPeriod * 8, 0.5f));
    source.loop = true;
    source.outputAudioMixerGroup = mixer->FindMatchingGroups("Effects").front();
    source.Play();

    mixer->FindSnapshot("Quiet")->TransitionTo(0.5f);
    struct Stage {
        int frames; // of 1/60 s
        float db;   // master and effects
    };
    // Half a second is 30 frames, so Effects falls 1 dB a frame: 10 frames give -10, and with the
    // master's -6 that is -16 dB, a peak of about 0.079. The first stage measures before any step,
    // the last one well after the end.
    for (const Stage& stage : {Stage{0, -6.0f}, Stage{10, -16.0f}, Stage{10, -26.0f},
                               Stage{10, -36.0f}, Stage{30, -36.0f}}) {
        for (int i = 0; i < stage.frames; ++i) {
            runtime.Step();
        }
        // The block under way may still have the old level; the one after has the new one.
        ASSERT_TRUE(WaitForBlocks(2));
        EXPECT_NEAR(Peak(LastBlockLeft()), 0.5f * Gain(stage.db), 1e-4f) << stage.db << " dB";
        EXPECT_NEAR(Rms(LastBlockLeft()), SineRms(0.5f * Gain(stage.db)), 1e-4f)
            << stage.db << " dB";
    }
}

} // namespace
