#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <span>
#include <string>
#include <vector>

// Small sounds made in code and ways to measure what the mixer made of them.
namespace audiotest {

constexpr int kRate = 48000;
// 750 Hz at 48 kHz: exactly 64 frames a period, with a sample on every crest, so the peak and
// RMS of any whole number of periods are exact.
constexpr double kToneHz = 750.0;
constexpr int kPeriod = 64;

// Headless runs play into SDL's dummy driver; set before SDL's audio starts.
inline void UseDummyAudioDriver() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// frames of a sine at amplitude, the same on every channel, interleaved; startFrame shifts the
// phase (kPeriod / 4 starts on a crest).
inline std::vector<float> Sine(int frames, float amplitude, int channels = 1, double hz = kToneHz,
                               int rate = kRate, int startFrame = 0) {
    std::vector<float> out;
    for (int i = startFrame; i < startFrame + frames; ++i) {
        const auto s =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate));
        out.insert(out.end(), static_cast<std::size_t>(channels), s);
    }
    return out;
}

enum class WavEncoding { Pcm8, Pcm16, Float32 };

inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A canonical WAV file of the interleaved samples.
inline std::vector<std::uint8_t> MakeWav(const std::vector<float>& samples, int channels, int rate,
                                         WavEncoding encoding = WavEncoding::Pcm16) {
    const int bytesPerSample = encoding == WavEncoding::Pcm8    ? 1
                               : encoding == WavEncoding::Pcm16 ? 2
                                                                : 4;
    std::vector<std::uint8_t> data;
    for (const float s : samples) {
        if (encoding == WavEncoding::Pcm8) {
            data.push_back(static_cast<std::uint8_t>(std::lround(128.0f + s * 127.0f)));
        } else if (encoding == WavEncoding::Pcm16) {
            const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
            PutLe(data, static_cast<std::uint16_t>(v), 2);
        } else {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &s, 4);
            PutLe(data, bits, 4);
        }
    }
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
    PutLe(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    for (const char c : std::string("WAVEfmt ")) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    PutLe(out, 16, 4);
    PutLe(out, encoding == WavEncoding::Float32 ? 3 : 1, 2); // PCM or IEEE float
    PutLe(out, static_cast<std::uint32_t>(channels), 2);
    PutLe(out, static_cast<std::uint32_t>(rate), 4);
    PutLe(out, static_cast<std::uint32_t>(rate * channels * bytesPerSample), 4);
    PutLe(out, static_cast<std::uint32_t>(channels * bytesPerSample), 2);
    PutLe(out, static_cast<std::uint32_t>(8 * bytesPerSample), 2);
    for (const char c : std::string("data")) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    PutLe(out, static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// One channel of interleaved stereo output.
inline std::vector<float> Channel(std::span<const float> stereo, int channel) {
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2) {
        out.push_back(stereo[i]);
    }
    return out;
}

inline float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (const float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

inline float Rms(std::span<const float> samples) {
    double sum = 0.0;
    for (const float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
}

// The RMS of a sine of that amplitude.
inline float SineRms(float amplitude) {
    return amplitude / std::numbers::sqrt2_v<float>;
}

// decibels to linear gain, the way a mixer group scales.
inline float Gain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

// Index of the first and one past the last sample louder than a whisper; {0, 0} for silence.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t size() const { return end - begin; }
};
inline Span Sounding(std::span<const float> samples, float threshold = 1e-4f) {
    Span found;
    bool any = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > threshold) {
            found.begin = any ? found.begin : i;
            found.end = i + 1;
            any = true;
        }
    }
    return found;
}

// Files the tests ship in tests/data/audio.
inline std::string DataFile(const std::string& name) {
    // From the assets folder the build knows: __FILE__ is relative under a compiler cache.
    return (std::filesystem::path(NA_ASSET_DIR).parent_path() / "tests" / "data" / "audio" / name)
        .string();
}

} // namespace audiotest
