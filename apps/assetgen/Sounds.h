#pragma once

#include "AssetWriter.h"

#include <cstdint>
#include <vector>

// Synthesised sounds, 44.1 kHz 16-bit mono WAV: the effects (Audio/Sfx/Click, Shutter,
// CoinsSpent, CoinsAdded, Pop) and a calm one-minute loop per scene (Audio/Music/MenuLoop,
// Audio/Music/DesignLoop) whose note tails wrap round to the start, so the loop is seamless.
void WriteSounds(AssetWriter& out);

inline constexpr int kSampleRate = 44100;
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples);
