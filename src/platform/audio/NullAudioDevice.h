#pragma once

#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <string>
#include <vector>

// A device without sound hardware, for tests and machines without audio. It records what it
// was asked, and plays only when told to: Pull() takes frames from the stream the way a sound
// card's callback would, on the caller's thread, so tests can measure exactly what was mixed.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000);

    int sampleRate() const override { return sampleRate_; }
    void Attach(AudioStream* stream) override;
    void SetPaused(bool paused) override;
    bool paused() const override { return paused_; }

    // What was asked of the device, in order: "Attach", "Detach", "Pause", "Resume".
    const std::vector<std::string>& calls() const { return calls_; }
    bool attached() const { return stream_ != nullptr; }

    // The next frames of output, interleaved stereo: silence while paused or detached.
    std::vector<float> Pull(int frames);
    std::int64_t framesPulled() const { return framesPulled_; }

private:
    int sampleRate_;
    AudioStream* stream_ = nullptr;
    bool paused_ = false;
    std::vector<std::string> calls_;
    std::int64_t framesPulled_ = 0;
};
