#pragma once

// Registers the audio component types and the sound resolver scene files use
// ("<AudioSource clip="Audio/Music/DesignLoop"/>").
void RegisterAudioComponents();
