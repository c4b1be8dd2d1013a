/*
 * Renders voices through AudioEngine into a NullAudioDevice and checks the exact samples that come
 * out. Nothing plays by itself: time advances only when a test pulls frames, so each pull
 * continues where the last one ended. Clips are built as constants, ramps or sines, so that an
 * output value reveals the gain, the clip position or a break in the wave. The listener's volume
 * and pause are static state that scales the whole mix.
 */
#include "platform/audio/AudioEngine.h"

#include "AudioTestSupport.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

namespace {

using namespace audiotest;

// At the default rate and pitch 1, one clip frame becomes one output frame, which lets tests count
// in frames.
std::shared_ptr<AudioClip> Clip(std::vector<float> samples, int channels = 1, int rate = kRate) {
    return std::make_shared<AudioClip>("clip", rate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> ConstantClip(int frames, float level) {
    return Clip(std::vector<float>(static_cast<std::size_t>(frames), level));
}

class AudioEngineTest : public ::testing::Test {
protected:
    // What the device plays next, as left and right.
    std::vector<float> Left(int frames) { return Channel(Next(frames), 0); }
    // Output is interleaved stereo: n frames give 2n values, left first.
    std::vector<float> Next(int frames) { return device.Pull(frames); }

    // Declared before the engine so that it is destroyed after it; the engine detaches from the
    // device when it goes.
    NullAudioDevice device{kRate};
    AudioEngine engine{device};
};

TEST_F(AudioEngineTest, IsTheCurrentEngineAttachedToItsDeviceWhileItLives) {
    EXPECT_EQ(AudioEngine::Current(), &engine);
    EXPECT_EQ(engine.sampleRate(), kRate);
    {
        NullAudioDevice other;
        AudioEngine second(other);
        EXPECT_EQ(AudioEngine::Current(), &second);
    }
    // The newest engine takes over as current, and its end leaves none. The fixture's engine is
    // not reinstated although it is still alive.
    EXPECT_EQ(AudioEngine::Current(), nullptr);
    EXPECT_EQ(device.calls(), std::vector<std::string>{"Attach"});
}

TEST_F(AudioEngineTest, MonoPlaysOnBothSidesStereoKeepsItsSides) {
    engine.Play(Clip(Sine(kPeriod * 10, 0.5f)), {});
    std::vector<float> stereo;
    for (int i = 0; i < kPeriod * 10; ++i) {
        stereo.push_back(0.25f);
        stereo.push_back(-0.125f);
    }
    // Settings are gain, pitch and loop. At gain 0.5 the sides 0.25 and -0.125 add 0.125 and
    // -0.0625 to the tone, which is the same on both sides.
    engine.Play(Clip(stereo, 2), {0.5f, 1.0f, false});
    const std::vector<float> out = Next(kPeriod * 10);
    const std::vector<float> tone = Sine(kPeriod * 10, 0.5f);
    for (int i = 0; i < kPeriod * 10; ++i) {
        ASSERT_NEAR(out[2 * i], tone[i] + 0.125f, 1e-6f) << i;
        ASSERT_NEAR(out[2 * i + 1], tone[i] - 0.0625f, 1e-6f) << i;
    }
}

TEST_F(AudioEngineTest, AOneShotSoundsForExactlyItsLengthAtItsGain) {
    const AudioEngine::VoiceId voice = engine.Play(ConstantClip(1000, 0.5f), {0.5f, 1.0f, false});
    EXPECT_TRUE(engine.IsActive(voice));
    const std::vector<float> left = Left(1500);
    const Span sounding = Sounding(left);
    EXPECT_EQ(sounding.begin, 0u);
    EXPECT_EQ(sounding.size(), 1000u);
    EXPECT_FLOAT_EQ(Peak(left), 0.25f);
    // Rendering past the clip's end is enough to free the voice; no Stop is needed.
    EXPECT_FALSE(engine.IsActive(voice));
    EXPECT_EQ(engine.activeVoiceCount(), 0);
}

TEST_F(AudioEngineTest, PitchAndSampleRateSetTheSpeedWithLinearInterpolation) {
    // A ramp 0, 1, 2, ... shows exactly where each output frame read the clip.
    std::vector<float> ramp;
    for (int i = 0; i < 100; ++i) {
        ramp.push_back(static_cast<float>(i) / 128.0f);
    }
    struct Case {
        int clipRate;
        float pitch;
        double step; // clip frames per output frame
    };
    // The step is pitch times clip rate over output rate, so a doubled rate at pitch 0.75 gives
    // 1.5. The slowest case, 0.25, needs all 400 pulled frames; a voice still sounding after them
    // would mix into the next case.
    for (const Case& c :
         {Case{kRate, 1.0f, 1.0}, Case{kRate, 2.0f, 2.0}, Case{kRate / 2, 1.0f, 0.5},
          Case{kRate, 0.25f, 0.25}, Case{kRate * 2, 0.75f, 1.5}}) {
        engine.Play(Clip(ramp, 1, c.clipRate), {1.0f, c.pitch, false});
        const std::vector<float> left = Left(400);
        // A voice sounds while its position is below 100. At step 1.5 that is ceil(66.7) = 67
        // frames: frame 66 reads position 99, and frame 67 would read 100.5.
        const auto expectedFrames = static_cast<std::size_t>(std::ceil(100 / c.step));
        for (std::size_t i = 0; i < expectedFrames; ++i) {
            const double position = i * c.step;
            // Beyond the last sample there is no neighbour to interpolate towards, so positions
            // such as 99.25 hold sample 99.
            const double expected = std::min(position, 99.0) / 128.0;
            ASSERT_NEAR(left[i], expected, 1e-5) << "step " << c.step << " frame " << i;
        }
        EXPECT_EQ(Sounding(left).end, expectedFrames) << "step " << c.step;
    }
}

TEST_F(AudioEngineTest, NegativePitchPlaysBackwardsFromTheEnd) {
    std::vector<float> ramp;
    // The ramp starts at 1, not 0, so every sample is audible and the span's end is exact. Played
    // backwards, frame 0 gives 10/16 and frame 9 gives 1/16.
    for (int i = 1; i <= 10; ++i) {
        ramp.push_back(static_cast<float>(i) / 16.0f);
    }
    engine.Play(Clip(ramp), {1.0f, -1.0f, false});
    const std::vector<float> left = Left(12);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(left[static_cast<std::size_t>(i)], static_cast<float>(10 - i) / 16.0f);
    }
    EXPECT_EQ(Sounding(left).end, 10u);
}

TEST_F(AudioEngineTest, ALoopWrapsSeamlesslyUntilStopped) {
    // The clip is exactly one period, so 50 passes must equal one continuous sine. A frame dropped
    // or repeated at the seam would shift the rest of the wave and fail the comparison.
    const AudioEngine::VoiceId voice = engine.Play(Clip(Sine(kPeriod, 0.5f)), {1.0f, 1.0f, true});
    const std::vector<float> left = Left(kPeriod * 50);
    const std::vector<float> tone = Sine(kPeriod * 50, 0.5f);
    for (std::size_t i = 0; i < left.size(); ++i) {
        ASSERT_NEAR(left[i], tone[i], 1e-6f) << i;
    }
    EXPECT_TRUE(engine.IsActive(voice));
    engine.Stop(voice);
    EXPECT_FALSE(engine.IsActive(voice));
    EXPECT_EQ(Peak(Left(kPeriod)), 0.0f);
}

TEST_F(AudioEngineTest, PausedVoicesHoldTheirPlaceSilently) {
    const AudioEngine::VoiceId voice = engine.Play(ConstantClip(480, 0.5f), {});
    Next(240);
    engine.SetPaused(voice, true);
    EXPECT_EQ(Peak(Left(1000)), 0.0f);
    EXPECT_TRUE(engine.IsActive(voice));
    EXPECT_TRUE(engine.IsPaused(voice));
    EXPECT_FLOAT_EQ(engine.ClipTime(voice), 240.0f / kRate);
    engine.SetPaused(voice, false);
    // The 1000 frames pulled while paused used up none of the clip, so 480 - 240 = 240 frames
    // remain.
    EXPECT_EQ(Sounding(Left(1000)).size(), 240u);
}

TEST_F(AudioEngineTest, SettingsAppliedToAPlayingVoiceChangeItsLevelFromTheNextFrame) {
    const AudioEngine::VoiceId voice = engine.Play(ConstantClip(1000, 0.5f), {1.0f, 1.0f, false});
    EXPECT_FLOAT_EQ(Peak(Left(100)), 0.5f);
    engine.Apply(voice, {0.1f, 1.0f, false});
    const std::vector<float> after = Left(100);
    // The first frame already has the new level, 0.5 * 0.1 = 0.05, with no fade from the old one.
    EXPECT_FLOAT_EQ(after.front(), 0.05f);
    EXPECT_FLOAT_EQ(Peak(after), 0.05f);
}

TEST_F(AudioEngineTest, TheMixIsScaledByTheListenerAndClipped) {
    engine.Play(ConstantClip(kRate, 0.75f), {});
    engine.Play(ConstantClip(kRate, 0.75f), {});
    EXPECT_FLOAT_EQ(Peak(Left(10)), 1.0f) << "1.5 clips";
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    // Scaling comes before clipping: 1.5 * 0.5 = 0.75, whereas clipping first would give 0.5.
    EXPECT_FLOAT_EQ(Peak(Left(10)), 0.75f);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_EQ(Peak(Left(10)), 0.0f);
    AudioListener::SetPause(false);
    EXPECT_FLOAT_EQ(Peak(Left(10)), 0.75f);

    std::vector<std::int16_t> pcm(20);
    engine.RenderInt16(pcm);
    EXPECT_EQ(pcm[0], 24575); // round(0.75 * 32767)
    // Puts the shared volume back to 1 for later tests, and makes the sum 1.5 again, which must
    // saturate at 32767 instead of wrapping.
    AudioListener::SetVolume(1.0f);
    engine.RenderInt16(pcm);
    EXPECT_EQ(pcm[1], 32767);
}

TEST_F(AudioEngineTest, NothingPlaysForAnEmptyClipOrAStaleId) {
    EXPECT_EQ(engine.Play(nullptr, {}), AudioEngine::kNoVoice);
    EXPECT_EQ(engine.Play(Clip({}), {}), AudioEngine::kNoVoice);
    const AudioEngine::VoiceId voice = engine.Play(ConstantClip(10, 0.5f), {});
    // 20 frames outlast the 10-frame clip, so the id is stale from here on. Calls with it are
    // ignored, and its clip time reads 0.
    Next(20);
    engine.SetPaused(voice, false);
    engine.Apply(voice, {});
    EXPECT_FALSE(engine.IsActive(voice));
    EXPECT_EQ(engine.ClipTime(voice), 0.0f);
    EXPECT_EQ(Peak(Left(20)), 0.0f);
}

TEST(NullAudioDeviceTest, RecordsWhatItWasAskedAndPullsOnlyWhenPlaying) {
    NullAudioDevice device(22050);
    EXPECT_EQ(device.sampleRate(), 22050);
    EXPECT_EQ(device.Pull(4), std::vector<float>(8, 0.0f)) << "silence while detached";
    {
        AudioEngine engine(device);
        engine.Play(ConstantClip(100, 0.5f), {});
        device.SetPaused(true);
        EXPECT_EQ(Peak(device.Pull(10)), 0.0f);
        device.SetPaused(false);
        EXPECT_FLOAT_EQ(Peak(device.Pull(10)), 0.5f);
    }
    EXPECT_FALSE(device.attached());
    // Only the last pull counts: the 4 frames asked for while detached and the 10 while paused
    // were silence and are not added.
    EXPECT_EQ(device.framesPulled(), 10);
    EXPECT_EQ(device.calls(), (std::vector<std::string>{"Attach", "Pause", "Resume", "Detach"}));
}

} // namespace
