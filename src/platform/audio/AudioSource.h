#pragma once

#include "platform/audio/AudioEngine.h"
#include "platform/scene/Behaviour.h"

#include <memory>
#include <vector>

class AudioClip;
class AudioMixerGroup;
class FieldVisitor;

// Plays clips through the current AudioEngine: one main clip (Play, Pause, loop) plus any number
// of overlapping one-shots. Sources are two-dimensional: where they stand does not matter.
// Changes to volume, pitch, mute, loop and the mixer group's level reach the playing sounds
// once a frame (LateUpdate). Disabling or destroying the source, or deactivating its object,
// stops all its sounds.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    // Null plays straight to the listener.
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1.0f; // 0 ... 1
    float pitch = 1.0f;  // -3 ... 3
    bool mute = false;   // muted sounds go on playing, silently
    bool loop = false;   // the main clip only; one-shots never loop
    // Plays clip each time the source is enabled (on an active object).
    bool playOnAwake = true;

    // Plays clip from its start, replacing the main sound and leaving one-shots alone. Nothing
    // without a clip; a warning on a disabled source.
    void Play();
    // Plays clip once more on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // Stops the main sound and the one-shots.
    void Stop();
    // Holds the main sound where it is; UnPause goes on from there.
    void Pause();
    void UnPause();

    // The main sound is playing (and not paused); one-shots do not count.
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Main-sound and one-shot settings from the fields as they are now.
    VoiceSettings SettingsFor(float volumeScale, bool oneShot) const;
    bool CanPlay() const;
    void ForgetEndedOneShots(const AudioEngine& engine);

    AudioEngine::VoiceId main_ = AudioEngine::kNoVoice;
    struct OneShot {
        AudioEngine::VoiceId id;
        float volumeScale;
    };
    std::vector<OneShot> oneShots_;
};
