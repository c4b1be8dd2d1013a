#pragma once

#include "platform/io/Resources.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Decoded sound: mono or stereo float samples in -1 ... 1 at the clip's own sample rate. Not a
// scene object: holders share it through std::shared_ptr. The samples never change after
// construction, which is what lets the audio thread read them without locks.
class AudioClip {
public:
    // interleaved holds frames of `channels` samples each. Throws std::invalid_argument for a
    // frequency below 1, a channel count other than 1 or 2, or a partial last frame.
    AudioClip(std::string name, int frequency, int channels, std::vector<float> interleaved);

    // WAV (any encoding SDL reads) keeps its rate; more than two channels are mixed to stereo.
    // OGG and the other formats SDL_mixer knows need SDL_mixer's device open (SdlAudioDevice),
    // because SDL_mixer decodes straight to that device's rate and channel count. Null, with an
    // error naming the clip, when the bytes cannot be decoded.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes);

    std::string name;

    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Length in sample frames.
    int samples() const { return static_cast<int>(data_.size()) / channels_; }
    // Length in seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    // All samples, frame after frame.
    std::span<const float> data() const { return data_; }

private:
    int frequency_;
    int channels_;
    std::vector<float> data_;
};

// Packaged sounds: "<path>.wav" or "<path>.ogg" under the Resources folders. Null when there is
// none (logged when it cannot be read or decoded).
template <>
struct ResourceLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(std::string_view path);
};
