#pragma once

#include <span>

// Where a device takes its sound from: the next frames of output, interleaved stereo floats
// (left, right) in -1 ... 1. A sound card calls it on its own thread.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Fills all of out (out.size() / 2 frames).
    virtual void Render(std::span<float> out) = 0;
};

// An output for mixed sound. Output is always stereo float at sampleRate().
class AudioDevice {
public:
    static constexpr int kChannels = 2;

    virtual ~AudioDevice() = default;

    virtual int sampleRate() const = 0;
    // From now on the device pulls its output from stream; null detaches. When this returns the
    // device no longer uses the stream it had, so the caller may destroy that one.
    virtual void Attach(AudioStream* stream) = 0;
    // A paused device plays silence and pulls nothing from its stream.
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;
};
