/*
 * Passes the master volume and pause on to the current AudioEngine and keeps no state of its own.
 * Without an engine the setters drop their value, so a later engine does not receive it.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioEngine.h"

float AudioListener::volume() {
    const AudioEngine* engine = AudioEngine::Current();
    return engine != nullptr ? engine->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float value) {
    if (AudioEngine* engine = AudioEngine::Current()) {
        engine->SetListenerVolume(value);
    }
}

bool AudioListener::pause() {
    const AudioEngine* engine = AudioEngine::Current();
    return engine != nullptr && engine->listenerPaused();
}

void AudioListener::SetPause(bool value) {
    if (AudioEngine* engine = AudioEngine::Current()) {
        engine->SetListenerPaused(value);
    }
}
