/*
 * Turns the source's fields into voice settings for the current AudioEngine and keeps only the ids
 * of the voices it started. Play and PlayOneShot start voices, LateUpdate sends each of them
 * freshly computed settings, and OnDisable ends them through Stop. The engine is looked up on
 * every call, so a source also works, silently, when there is none.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/log/Debug.h"
#include "platform/scene/FieldVisitor.h"

#include <algorithm>

void AudioSource::Play() {
    AudioEngine* engine = AudioEngine::Current();
    // CanPlay comes first so that a disabled source logs its warning even when the engine or the
    // clip is missing too.
    if (!CanPlay() || engine == nullptr || clip == nullptr) {
        return;
    }
    // The old voice must end before main_ is overwritten: once its id is lost, this source could
    // neither stop nor update it.
    engine->Stop(main_);
    main_ = engine->Play(clip, SettingsFor(1.0f, false));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (oneShot == nullptr) {
        Debug::LogError("PlayOneShot was called with a null AudioClip.");
        return;
    }
    AudioEngine* engine = AudioEngine::Current();
    if (!CanPlay() || engine == nullptr) {
        return;
    }
    ForgetEndedOneShots(*engine);
    // A negative scale becomes 0, but there is no upper limit: scale 2 at volume 0.5 gives a gain
    // of 1 before the group's. The scale is stored with the id because LateUpdate computes the
    // gain anew.
    const float scale = std::max(volumeScale, 0.0f);
    const AudioEngine::VoiceId id = engine->Play(std::move(oneShot), SettingsFor(scale, true));
    if (id != AudioEngine::kNoVoice) {
        oneShots_.push_back({id, scale});
    }
}

void AudioSource::Stop() {
    if (AudioEngine* engine = AudioEngine::Current()) {
        engine->Stop(main_);
        for (const OneShot& shot : oneShots_) {
            engine->Stop(shot.id);
        }
    }
    // The ids are dropped even without an engine, so none outlives the stop.
    main_ = AudioEngine::kNoVoice;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (AudioEngine* engine = AudioEngine::Current()) {
        engine->SetPaused(main_, true);
    }
}

void AudioSource::UnPause() {
    if (AudioEngine* engine = AudioEngine::Current()) {
        engine->SetPaused(main_, false);
    }
}

bool AudioSource::isPlaying() const {
    const AudioEngine* engine = AudioEngine::Current();
    return engine != nullptr && engine->IsActive(main_) && !engine->IsPaused(main_);
}

float AudioSource::time() const {
    const AudioEngine* engine = AudioEngine::Current();
    return engine != nullptr ? engine->ClipTime(main_) : 0.0f;
}

void AudioSource::Fields(FieldVisitor& visitor) {
    visitor.Field("clip", clip);
    visitor.Field("outputAudioMixerGroup", outputAudioMixerGroup);
    visitor.Field("volume", volume);
    visitor.Field("pitch", pitch);
    visitor.Field("mute", mute);
    visitor.Field("loop", loop);
    visitor.Field("playOnAwake", playOnAwake);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip != nullptr) {
        Play();
    }
}

void AudioSource::LateUpdate() {
    AudioEngine* engine = AudioEngine::Current();
    if (engine == nullptr) {
        return;
    }
    engine->Apply(main_, SettingsFor(1.0f, false));
    ForgetEndedOneShots(*engine);
    for (const OneShot& shot : oneShots_) {
        engine->Apply(shot.id, SettingsFor(shot.volumeScale, true));
    }
}

void AudioSource::OnDisable() {
    Stop();
}

VoiceSettings AudioSource::SettingsFor(float volumeScale, bool oneShot) const {
    float group = 1.0f;
    if (outputAudioMixerGroup != nullptr) {
        // The group holds its mixer weakly; once the mixer is gone, the factor stays 1 and the
        // sound plays on without group scaling.
        if (const auto mixer = outputAudioMixerGroup->audioMixer()) {
            group = mixer->GetGain(*outputAudioMixerGroup);
        }
    }
    VoiceSettings settings;
    // Only volume is clamped: volume 1.5, scale 0.5 and group gain 0.5 give 1 × 0.5 × 0.5 = 0.25.
    settings.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * volumeScale * group;
    settings.pitch = pitch;
    settings.loop = loop && !oneShot;
    return settings;
}

bool AudioSource::CanPlay() const {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return false;
    }
    return true;
}

void AudioSource::ForgetEndedOneShots(const AudioEngine& engine) {
    std::erase_if(oneShots_, [&engine](const OneShot& shot) { return !engine.IsActive(shot.id); });
}
