#pragma once

// Registers the audio component types and the resolvers scene files use: sounds
// ("<AudioSource clip="Audio/Music/DesignLoop"/>"), mixers ("Audio/MainMixer"), and a mixer's
// snapshots and groups by name after a "#" ("Audio/MainMixer#Mute", "Audio/MainMixer#Effects"). A
// snapshot or group resolved this way keeps its mixer alive, so sources and the code that switches
// snapshots share one mixer.
void RegisterAudioComponents();
