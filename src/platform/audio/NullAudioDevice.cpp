/*
 * Logs the requests made of it in order and renders the attached stream synchronously, inside
 * Pull.
 */
#include "platform/audio/NullAudioDevice.h"

#include <stdexcept>

NullAudioDevice::NullAudioDevice(int sampleRate) : sampleRate_(sampleRate) {
    if (sampleRate < 1) {
        throw std::invalid_argument("NullAudioDevice needs a sample rate above 0");
    }
}

void NullAudioDevice::Attach(AudioStream* stream) {
    stream_ = stream;
    calls_.emplace_back(stream != nullptr ? "Attach" : "Detach");
}

void NullAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    calls_.emplace_back(paused ? "Pause" : "Resume");
}

std::vector<float> NullAudioDevice::Pull(int frames) {
    // A negative count is taken as 0 and gives an empty result, without calling Render or moving
    // framesPulled_. The buffer starts zeroed, which is the silence returned when paused or
    // detached.
    std::vector<float> out(static_cast<std::size_t>(frames > 0 ? frames : 0) * kChannels, 0.0f);
    if (stream_ != nullptr && !paused_ && !out.empty()) {
        stream_->Render(out);
        framesPulled_ += frames;
    }
    return out;
}
