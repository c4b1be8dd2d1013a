#pragma once

#include "platform/audio/AudioDevice.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>

// The sound card through SDL2 audio and SDL2_mixer. SDL_mixer owns the device (and decodes the
// formats AudioClip hands it); the game's own mix is fed in as SDL_mixer's music hook, so the
// levels heard are exactly what the attached stream renders. SDL picks the driver, which
// SDL_AUDIODRIVER overrides ("dummy" plays into nothing, in real time, for headless runs).
//
// Only one can be open at a time, since SDL_mixer has one device; while it is open SDL_mixer's
// music hook belongs to it (nothing else plays music through SDL_mixer).
class SdlAudioDevice : public AudioDevice {
public:
    // Opens the output as stereo float at sampleRate with buffers of bufferFrames frames; SDL
    // converts for the hardware, so the format asked for is the format got. Null, with the
    // reason logged as an error, when no device can be opened or one is open already.
    static std::unique_ptr<SdlAudioDevice> Open(int sampleRate = 48000, int bufferFrames = 1024);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int sampleRate() const override { return sampleRate_; }
    void Attach(AudioStream* stream) override;
    void SetPaused(bool paused) override;
    bool paused() const override;

    // Sees every block of output as it goes to the driver (after SDL_mixer's own mixing), on
    // the audio thread: a level meter or a recorder. Null removes it.
    using OutputTap = std::function<void(std::span<const float>)>;
    void SetOutputTap(OutputTap tap);
    // Frames the device has played so far.
    std::int64_t framesPlayed() const { return framesPlayed_.load(); }

private:
    explicit SdlAudioDevice(int sampleRate);

    static void FillBlock(void* self, std::uint8_t* bytes, int length);
    static void TapBlock(void* self, std::uint8_t* bytes, int length);

    int sampleRate_;
    // Held by the audio thread while it fills or taps a block, so Attach and SetOutputTap
    // never swap what it is using.
    mutable std::mutex mutex_;
    AudioStream* stream_ = nullptr;
    bool paused_ = false;
    OutputTap tap_;
    std::atomic<std::int64_t> framesPlayed_{0};
};
