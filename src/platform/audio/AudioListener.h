#pragma once

#include "platform/scene/Behaviour.h"

// The ears of the scene. Sources are two-dimensional, so where the listener stands does not
// matter and sound plays with or without one; it carries the master volume and pause, which
// act on the current AudioEngine at once (the defaults, 1 and false, without an engine).
class AudioListener : public Behaviour {
public:
    // 0 ... 1, scaling everything heard.
    static float volume();
    static void SetVolume(float value);
    // Silences everything; sounds keep their places and go on when unpaused.
    static bool pause();
    static void SetPause(bool value);
};
