/*
 * Checks how AudioClip turns encoded bytes into float samples, and which inputs it refuses. WAV
 * data decodes with no device open and keeps its own rate and channels, whereas Ogg data goes
 * through SDL_mixer and comes out in the open device's format. Decoding failures return null and
 * log one error, while the constructor throws on bad arguments. The last test goes through
 * Resources, with a temporary directory as search root.
 */
#include "platform/audio/AudioClip.h"

#include "AudioTestSupport.h"

#include "platform/audio/SdlAudioDevice.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace audiotest;

struct WavCase {
    const char* label;
    int channels;
    int rate;
    WavEncoding encoding;
    float tolerance; // quantisation of the encoding
};

class AudioClipWavTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(AudioClipWavTest, DecodesAtItsOwnRateAndChannels) {
    const WavCase& c = GetParam();
    // samples() counts frames while data() holds interleaved values, so 480 stereo frames mean 960
    // floats. The length follows from frames alone: 480 at 48000 Hz last 0.01 s.
    const std::vector<float> samples = Sine(480, 0.5f, c.channels, kToneHz, c.rate);
    const auto clip = AudioClip::Decode("tone", MakeWav(samples, c.channels, c.rate, c.encoding));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "tone");
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->samples(), 480);
    EXPECT_FLOAT_EQ(clip->length(), 480.0f / static_cast<float>(c.rate));
    ASSERT_EQ(clip->data().size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ASSERT_NEAR(clip->data()[i], samples[i], c.tolerance) << "sample " << i;
    }
}

// Each tolerance sits just above one step of its encoding: 1/32768 is about 0.00003 for 16 bits,
// 1/128 about 0.008 for 8 bits. The labels become part of the test names, so they must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Encodings, AudioClipWavTest,
    ::testing::Values(WavCase{"Pcm16Mono48k", 1, 48000, WavEncoding::Pcm16, 1e-4f},
                      WavCase{"Pcm16Stereo22k", 2, 22050, WavEncoding::Pcm16, 1e-4f},
                      WavCase{"Pcm8Mono", 1, 11025, WavEncoding::Pcm8, 1e-2f},
                      WavCase{"FloatStereo", 2, 44100, WavEncoding::Float32, 1e-6f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AudioClipTest, UndecodableBytesGiveNullAndNameTheClip) {
    std::vector<std::uint8_t> truncated = MakeWav(Sine(64, 0.5f), 1, kRate);
    truncated.resize(30); // cut inside the format chunk
    const std::vector<std::uint8_t> noise{'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'};
    for (const auto& bytes : {truncated, noise, std::vector<std::uint8_t>{}}) {
        LogCapture cap;
        EXPECT_EQ(AudioClip::Decode("broken", bytes), nullptr);
        ASSERT_EQ(cap.Messages(LogType::Error).size(), 1u);
        // rfind from position 0 can only match at the start, so a result of 0 means the message
        // has this prefix. The reason after the colon may differ per input.
        EXPECT_EQ(
            cap.Messages(LogType::Error)[0].rfind("AudioClip 'broken' could not be decoded: ", 0),
            0u)
            << cap.Messages(LogType::Error)[0];
    }
}

TEST(AudioClipTest, OggNeedsTheSoundDeviceOpen) {
    const auto bytes = File::ReadAllBytes(DataFile("sine750.ogg"));
    ASSERT_TRUE(bytes);
    {
        // This attempt has to come before the device is opened below, as the same bytes decode
        // once it is.
        LogCapture cap;
        EXPECT_EQ(AudioClip::Decode("sine", *bytes), nullptr);
        EXPECT_TRUE(cap.Contains(LogType::Error,
                                 "AudioClip 'sine' could not be decoded: this format is decoded by "
                                 "SDL_mixer, which needs the sound device open"));
    }
    // Chosen before Open so that the test runs on machines without sound hardware.
    UseDummyAudioDriver();
    const auto device = SdlAudioDevice::Open(44100);
    ASSERT_NE(device, nullptr);
    const auto clip = AudioClip::Decode("sine", *bytes);
    ASSERT_NE(clip, nullptr);
    // SDL_mixer hands it over at the device's rate and channel count: 4800 frames at 48 kHz
    // become 4410 at 44.1 kHz, mono becomes stereo.
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->samples(), 4410, 8); // SDL's resampler trims a few frames
    EXPECT_NEAR(clip->length(), 0.1f, 1e-3f);
    const std::vector<float> left = Channel(clip->data(), 0);
    // Lossy, so the level is close rather than exact.
    EXPECT_NEAR(Rms(left), SineRms(0.5f), 0.01f);
    EXPECT_NEAR(Peak(left), 0.5f, 0.03f);
}

// Refused in turn: a rate of 0, three channels, and three values that do not fill whole stereo
// frames. No samples at all is accepted and gives a clip of length 0.
TEST(AudioClipTest, ConstructionRefusesWhatIsNotMonoOrStereoSound) {
    EXPECT_THROW(AudioClip("a", 0, 1, {0.0f}), std::invalid_argument);
    EXPECT_THROW(AudioClip("a", 48000, 3, {0.0f, 0.0f, 0.0f}), std::invalid_argument);
    EXPECT_THROW(AudioClip("a", 48000, 2, {0.0f, 0.0f, 0.0f}), std::invalid_argument);
    const AudioClip empty("a", 48000, 2, {});
    EXPECT_EQ(empty.samples(), 0);
}

TEST(AudioClipTest, LoadsPackagedSoundsByPathWithoutExtension) {
    TempDir dir;
    File::CreateDirectory((dir / "Resources/Sounds").string());
    File::WriteAllBytesAtomic((dir / "Resources/Sounds/click.wav").string(),
                              MakeWav(Sine(100, 0.25f), 1, kRate));
    Resources::AddSearchRoot(dir.Path().string());
    const auto clip = Resources::Load<AudioClip>("Sounds/click");
    const auto missing = Resources::Load<AudioClip>("Sounds/none");
    // Search roots are global, so they are cleared before the first assertion; a failing ASSERT
    // would return early and leave the temporary directory registered for later tests.
    Resources::ClearSearchRoots();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "click");
    EXPECT_EQ(clip->samples(), 100);
    EXPECT_EQ(missing, nullptr);
}

} // namespace
