#pragma once

#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

class AudioClip;

// How one voice sounds; sources recompute it every frame.
struct VoiceSettings {
    // Everything but the listener: source volume, one-shot scale, mixer groups; 0 when muted.
    float gain = 1.0f;
    // Playback speed; the clip is resampled linearly. Negative plays backwards.
    float pitch = 1.0f;
    bool loop = false;
};

// The game's software mixer. Every playing sound is a voice: a clip, a position, settings.
// The attached device pulls the mix (Render) on its own thread; everything else is called on
// the main thread. Voices are mixed in the order they started, summed, scaled by the
// listener's volume and clipped to -1 ... 1.
//
// The app makes one for its device (tests one for a NullAudioDevice and render offline). While
// it lives it is the current engine, which the audio components play through.
class AudioEngine final : public AudioStream {
public:
    using VoiceId = std::uint64_t;
    static constexpr VoiceId kNoVoice = 0;

    // Attaches itself to device, which must outlive it.
    explicit AudioEngine(AudioDevice& device);
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The engine made last, while it lives; null otherwise.
    static AudioEngine* Current();

    AudioDevice& device() const { return device_; }
    int sampleRate() const { return sampleRate_; }

    // ---- voices ----
    // Starts clip from its start (from its end for a negative pitch). kNoVoice for no clip or
    // an empty one. Ids are never reused, so a stale id only ever finds nothing.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    // A paused voice keeps its place and is silent.
    void SetPaused(VoiceId voice, bool paused);
    void Apply(VoiceId voice, const VoiceSettings& settings);
    // Started, and neither stopped nor played to its end (paused voices count).
    bool IsActive(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    // Seconds into the clip; 0 for a voice that is not active.
    float ClipTime(VoiceId voice) const;
    int activeVoiceCount() const;

    // ---- listener ----
    // Scales the whole mix (0 ... 1).
    float listenerVolume() const;
    void SetListenerVolume(float volume);
    // While paused, voices keep their places and the output is silent.
    bool listenerPaused() const;
    void SetListenerPaused(bool paused);

    // ---- output ----
    // The next out.size() / 2 frames of the mix, interleaved stereo.
    void Render(std::span<float> out) override;
    // The same as 16-bit samples.
    void RenderInt16(std::span<std::int16_t> out);

private:
    struct Voice {
        VoiceId id = kNoVoice;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0.0; // in clip frames
        bool paused = false;
        bool finished = false; // set by the audio thread; dropped by the main thread
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    // Frees voices that ended, on the main thread, so the audio thread never frees a clip.
    void DropFinished();
    void MixVoice(Voice& voice, std::span<float> out) const;

    AudioDevice& device_;
    int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
};
