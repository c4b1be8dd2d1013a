/*
 * Turns the bytes of a sound file into an AudioClip of float samples. The resource loader resolves
 * and reads the file and hands its bytes to Decode, which picks SDL's WAV reader or SDL_mixer by
 * looking at the leading bytes. Both routes end in raw PCM described by a PcmSpec, which ToFloat
 * converts into a Decoded, and its fields go to the constructor. Failures travel upwards as text
 * in an error string and become one log line and a null clip.
 */
#include "platform/audio/AudioClip.h"

#include "platform/io/File.h"
#include "platform/log/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// Samples in SDL's terms: a format, a channel count and a rate.
struct PcmSpec {
    SDL_AudioFormat format = 0;
    int channels = 0;
    int frequency = 0;
};

struct Decoded {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;
};

// Looks at the content, not the file name. Bytes 4 to 7 hold a size that is not checked, and the
// length test comes first so that shorter input is not read past its end.
bool IsWav(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && SDL_memcmp(bytes.data(), "RIFF", 4) == 0 &&
           SDL_memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

// 16-bit mono or stereo, the packaged sounds' format, converted in one loop: SDL's converter
// works through its stream in small blocks and took a third of a scene load for the music.
Decoded FromSigned16(const PcmSpec& spec, const std::uint8_t* pcm, std::size_t length) {
    Decoded out{spec.channels, spec.frequency, {}};
    // Whole samples only: 5 bytes give 2 samples and the odd byte is dropped.
    const std::size_t count = length / sizeof(Sint16);
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        Sint16 sample = 0;
        // Copied bytewise because pcm is a byte pointer, with no promise that it is aligned for
        // Sint16.
        SDL_memcpy(&sample, pcm + i * sizeof(Sint16), sizeof(Sint16));
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1, so the result
        // stays within the clip's range.
        out.samples[i] = static_cast<float>(sample) / 32768.0f;
    }
    return out;
}

// Converts PCM of any SDL format to float at the same rate, keeping mono and stereo and
// mixing anything wider down to stereo. Nullopt with *error set when SDL refuses.
std::optional<Decoded> ToFloat(const PcmSpec& spec, const std::uint8_t* pcm, std::size_t length,
                               std::string* error) {
    // AUDIO_S16SYS means the machine's own byte order, which the plain copy relies on. Samples in
    // the other byte order go through the stream below.
    if (spec.format == AUDIO_S16SYS && (spec.channels == 1 || spec.channels == 2)) {
        return FromSigned16(spec, pcm, length);
    }
    // Six channels become 2, while 1 stays 1. The same frequency is passed for both ends of the
    // stream, so nothing is resampled.
    const int channels = spec.channels <= 2 ? spec.channels : 2;
    std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
        SDL_NewAudioStream(spec.format, static_cast<Uint8>(spec.channels), spec.frequency,
                           AUDIO_F32SYS, static_cast<Uint8>(channels), spec.frequency),
        &SDL_FreeAudioStream);
    // The flush tells the stream that no more input follows. Without it the stream may hold back
    // the last samples, and the size taken below would miss them.
    if (!stream || SDL_AudioStreamPut(stream.get(), pcm, static_cast<int>(length)) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        *error = SDL_GetError();
        return std::nullopt;
    }
    Decoded out{channels, spec.frequency, {}};
    out.samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) /
                       sizeof(float));
    const int bytes = static_cast<int>(out.samples.size() * sizeof(float));
    // A short read counts as a failure too, since the rest of the vector would be silence that is
    // not in the sound.
    if (SDL_AudioStreamGet(stream.get(), out.samples.data(), bytes) != bytes) {
        *error = SDL_GetError();
        return std::nullopt;
    }
    return out;
}

std::optional<Decoded> DecodeWav(std::span<const std::uint8_t> bytes, std::string* error) {
    SDL_AudioSpec spec{};
    Uint8* pcm = nullptr;
    Uint32 length = 0;
    // Wraps the bytes without copying them, so they must outlive the load. The cast to int fits
    // because Decode refuses larger input.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close rw itself, on failure as well, so no path here has to.
    if (SDL_LoadWAV_RW(rw, 1, &spec, &pcm, &length) == nullptr) {
        *error = SDL_GetError();
        return std::nullopt;
    }
    auto decoded = ToFloat({spec.format, spec.channels, spec.freq}, pcm, length, error);
    // ToFloat has put its result in a vector of its own, so the PCM can go whether or not the
    // conversion worked.
    SDL_FreeWAV(pcm);
    return decoded;
}

// SDL_mixer decodes to the format its device was opened with, so it needs one open.
std::optional<Decoded> DecodeWithMixer(std::span<const std::uint8_t> bytes, std::string* error) {
    PcmSpec spec;
    Uint16 format = 0;
    if (Mix_QuerySpec(&spec.frequency, &format, &spec.channels) == 0) {
        *error = "this format is decoded by SDL_mixer, which needs the sound device open";
        return std::nullopt;
    }
    // The chunk's bytes are in the device's format, so the queried spec describes them, not the
    // one in the file.
    spec.format = format;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV_RW(rw, 1),
                                                               &Mix_FreeChunk);
    if (!chunk) {
        *error = Mix_GetError();
        return std::nullopt;
    }
    return ToFloat(spec, chunk->abuf, chunk->alen, error);
}

} // namespace

AudioClip::AudioClip(std::string clipName, int frequency, int channels,
                     std::vector<float> interleaved)
    : name(std::move(clipName)), frequency_(frequency), channels_(channels),
      data_(std::move(interleaved)) {
    // samples() and length() divide by the channel count and the frequency, so a zero in either
    // must not get through.
    if (frequency < 1) {
        throw std::invalid_argument("AudioClip needs a frequency above 0");
    }
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("AudioClip holds mono or stereo samples only");
    }
    // Comes after the channel check, which rules out a division by zero here. Five stereo samples,
    // for example, are 2 frames and a half and are refused.
    if (data_.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("AudioClip samples end in a partial frame");
    }
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name,
                                             std::span<const std::uint8_t> bytes) {
    std::string error;
    std::optional<Decoded> decoded;
    if (bytes.empty()) {
        error = "no data";
    } else if (bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
        // SDL takes the size of a memory block as an int, so larger input has to stop here.
        error = "too large";
    } else {
        decoded = IsWav(bytes) ? DecodeWav(bytes, &error) : DecodeWithMixer(bytes, &error);
    }
    if (!decoded) {
        Debug::LogError("AudioClip '" + name + "' could not be decoded: " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), decoded->frequency, decoded->channels,
                                       std::move(decoded->samples));
}

std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::Load(std::string_view path) {
    const auto file = Resources::Resolve(path, {".wav", ".ogg"});
    // A path that resolves to nothing gives null without a log line here. A file that is found but
    // cannot be read is logged below.
    if (!file) {
        return nullptr;
    }
    std::string error;
    const auto bytes = File::ReadAllBytes(*file, &error);
    if (!bytes) {
        Debug::LogError("Resources: " + error);
        return nullptr;
    }
    return AudioClip::Decode(Path::GetFileName(path), *bytes);
}
