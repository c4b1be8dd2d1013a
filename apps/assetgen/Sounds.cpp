/*
 * Synthesises the effects and music loops as float sample buffers and writes them out as WAV
 * files. Each generator starts from silence, fills the buffer sample by sample and ends with
 * Normalise, because the summed waves are not held within -1 to 1 on the way. WriteSounds hands
 * each result to Write, which has EncodeWav turn it into bytes. Noise and the left-out music steps
 * come from hashes with fixed seeds, so no random state passes from one sound to the next.
 */
#include "Sounds.h"

#include "CairoCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The cast drops any fraction of a sample: 0.3 s gives 13230 samples.
std::vector<float> Buffer(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
}

float Time(std::size_t i) {
    return static_cast<float>(i) / kSampleRate;
}

// Scales to the given peak so every effect plays at a like loudness.
void Normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s)
        m = std::max(m, std::fabs(v));
    // A silent buffer has no peak to scale by; dividing by zero would fill it with NaN.
    if (m > 0) {
        for (float& v : s)
            v *= peak / m;
    }
}

// Noise that is the same on every machine.
float Noise(std::size_t i, std::uint32_t seed) {
    return Hash01(static_cast<std::uint32_t>(i), seed) * 2 - 1;
}

std::vector<float> Click() {
    auto s = Buffer(0.06f);
    float lp = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i);
        // A one-pole low-pass: lp moves 35% of the way to the new noise value each sample, which
        // dulls the hiss. It must live outside the loop to carry over.
        lp += 0.35f * (Noise(i, 1) - lp);
        s[i] =
            std::exp(-t * 180) * lp * 0.6f + std::exp(-t * 90) * std::sin(kTwoPi * 1900 * t) * 0.5f;
    }
    Normalise(s, 0.5f);
    return s;
}

std::vector<float> Shutter() {
    auto s = Buffer(0.3f);
    float lp = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i);
        lp += 0.25f * (Noise(i, 2) - lp);
        const float first = std::exp(-t * 120);
        const float t2 = t - 0.11f;
        // The second burst starts 0.11 s in. Without the guard the exponent would be positive
        // before that, about e^7.7 or 2200 at t = 0, and would drown the first burst.
        const float second = t2 > 0 ? std::exp(-t2 * 70) : 0.0f;
        s[i] = lp * (first + 0.8f * second) + 0.3f * first * std::sin(kTwoPi * 620 * t);
    }
    Normalise(s, 0.6f);
    return s;
}

// A struck metal tone: a few inharmonic partials, each dying away at its own rate.
void Chime(std::vector<float>& s, float start, float freq, float gain) {
    // Each row holds a frequency ratio, a gain and a decay rate per second.
    const float partials[][3] = {{1.0f, 1.0f, 6.0f}, {2.76f, 0.45f, 10.0f}, {5.4f, 0.2f, 16.0f}};
    for (std::size_t i = static_cast<std::size_t>(start * kSampleRate); i < s.size(); ++i) {
        const float t = Time(i) - start;
        // A ramp of 1/800 s (1.25 ms) keeps a chime that starts mid-buffer from clicking.
        const float attack = std::min(1.0f, t * 800.0f);
        for (const auto& p : partials) {
            s[i] += gain * attack * p[1] * std::exp(-t * p[2]) * std::sin(kTwoPi * freq * p[0] * t);
        }
    }
}

std::vector<float> CoinsSpent() {
    auto s = Buffer(0.55f);
    Chime(s, 0.0f, 1568.0f, 1.0f);
    Chime(s, 0.09f, 1175.0f, 0.9f);
    Normalise(s, 0.55f);
    return s;
}

std::vector<float> CoinsAdded() {
    auto s = Buffer(0.8f);
    const float notes[] = {1319.0f, 1568.0f, 2093.0f, 2637.0f};
    for (int k = 0; k < 4; ++k) {
        Chime(s, 0.07f * k, notes[k], 1.0f - 0.12f * k);
    }
    Normalise(s, 0.55f);
    return s;
}

std::vector<float> Pop() {
    auto s = Buffer(0.12f);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i);
        const float f = 200.0f + 700.0f * std::exp(-t * 40);
        // The pitch falls from 900 Hz towards 200 Hz, so the phase is summed step by step; sin(2
        // pi f t) with a changing f would sound the wrong pitch.
        phase += kTwoPi * f / kSampleRate;
        s[i] = std::sin(phase) * std::exp(-t * 35) * std::min(1.0f, t * 2000.0f);
    }
    Normalise(s, 0.5f);
    return s;
}

float Midi(int note) {
    // Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Adds a note into a looping buffer; whatever runs past the end continues at the start.
void LoopNote(std::vector<float>& s, float start, float length, float freq, float gain,
              float attack, float release, bool bell) {
    const std::size_t n = s.size();
    const std::size_t first = static_cast<std::size_t>(start * kSampleRate);
    const std::size_t count = static_cast<std::size_t>((length + release) * kSampleRate);
    for (std::size_t k = 0; k < count; ++k) {
        const float t = static_cast<float>(k) / kSampleRate;
        float env;
        if (bell) {
            // A bell decays from the start and ignores length, which only helps set where it is
            // cut off: after 2 s it is down to about 1%.
            env = std::min(1.0f, t / attack) * std::exp(-t * 2.2f);
        } else {
            env = std::min(1.0f, t / attack);
            if (t > length)
                env *= std::max(0.0f, 1.0f - (t - length) / release);
        }
        const float w = std::sin(kTwoPi * freq * t) +
                        (bell ? 0.25f : 0.35f) * std::sin(kTwoPi * freq * 2 * t) +
                        (bell ? 0.0f : 0.12f) * std::sin(kTwoPi * freq * 3 * t);
        // The wrap makes the loop seamless: a pad in the last bar starts at 57 s and lasts 4.2 s,
        // so its final 1.2 s land on the opening. The buffer must not be empty.
        s[(first + k) % n] += gain * env * w;
    }
}

// Twenty bars of 3 s: a soft pad through a four-chord progression and a gentle arpeggio.
std::vector<float> MusicLoop(int root, const int (&progression)[4][3], std::uint32_t seed) {
    const float bar = 3.0f;
    const int bars = 20;
    auto s = Buffer(bar * bars);
    for (int b = 0; b < bars; ++b) {
        // Twenty bars play the four chords five times, so the loop's end leads back into the first
        // chord.
        const auto& chord = progression[b % 4];
        for (int v = 0; v < 3; ++v) {
            LoopNote(s, b * bar, bar, Midi(root + chord[v]), 0.12f, 0.8f, 1.2f, false);
        }
        LoopNote(s, b * bar, bar, Midi(root + chord[0] - 12), 0.1f, 0.5f, 1.0f, false);
        for (int k = 0; k < 6; ++k) {
            // The arpeggio leaves some steps out, chosen the same way every time.
            if (Hash01(static_cast<std::uint32_t>(b * 6 + k), seed) < 0.25f)
                continue;
            // Steps 0 to 2 climb the chord an octave above the root, steps 3 to 5 repeat it an
            // octave higher: root 60, chord {0, 4, 11}, k = 4 gives 60 + 12 + 4 + 12 = 88.
            const int note = root + 12 + chord[k % 3] + (k >= 3 ? 12 : 0);
            LoopNote(s, b * bar + k * 0.5f, 0.5f, Midi(note), 0.07f, 0.01f, 1.5f, true);
        }
    }
    Normalise(s, 0.35f);
    return s;
}

void Write(AssetWriter& out, const char* path, const std::vector<float>& s) {
    out.WriteBytes(std::string("Resources/Audio/") + path + ".wav", EncodeWav(s));
}

} // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples) {
    std::vector<std::uint8_t> b;
    b.reserve(44 + samples.size() * 2);
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&b](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, plus the
    // samples.
    u32(36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataSize);
    for (float v : samples) {
        // Clamping first makes too loud samples saturate instead of wrapping round; the range used
        // is -32767 to 32767.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return b;
}

void WriteSounds(AssetWriter& out) {
    Write(out, "Sfx/Click", Click());
    Write(out, "Sfx/Shutter", Shutter());
    Write(out, "Sfx/CoinsSpent", CoinsSpent());
    Write(out, "Sfx/CoinsAdded", CoinsAdded());
    Write(out, "Sfx/Pop", Pop());
    // Major-seventh colours, kept low and slow.
    const int menu[4][3] = {{0, 4, 11}, {-3, 4, 7}, {-7, 4, 9}, {-5, 2, 7}};
    const int design[4][3] = {{0, 7, 16}, {-5, 7, 14}, {-3, 7, 12}, {-7, 9, 12}};
    Write(out, "Music/MenuLoop", MusicLoop(60, menu, 5));
    Write(out, "Music/DesignLoop", MusicLoop(57, design, 9));
}
