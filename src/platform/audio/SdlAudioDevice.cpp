/*
 * Opens SDL_mixer's output and joins it to an AudioStream through two callbacks: FillBlock renders
 * the stream into a block, then TapBlock counts its frames and shows the mixed result to the tap.
 * Both run on the audio thread and get the device as a raw pointer, so they are hooked last in
 * Open and unhooked first in the destructor. One mutex guards the stream, the pause flag and the
 * tap.
 */
#include "platform/audio/SdlAudioDevice.h"

#include "platform/log/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

namespace {

std::span<float> AsFloats(std::uint8_t* bytes, int length) {
    // SDL gives the length in bytes: 8192 bytes are 2048 floats, or 1024 stereo frames. The cast
    // relies on Open having fixed the format to float.
    return {reinterpret_cast<float*>(bytes), static_cast<std::size_t>(length) / sizeof(float)};
}

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int sampleRate, int bufferFrames) {
    int openFrequency = 0;
    Uint16 openFormat = 0;
    int openChannels = 0;
    if (Mix_QuerySpec(&openFrequency, &openFormat, &openChannels) != 0) {
        Debug::LogError("Audio: the sound device is already open");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogError(std::string("Audio: SDL audio is not available: ") + SDL_GetError());
        return nullptr;
    }
    // No allowed changes: SDL converts to what the hardware takes, and the mix stays float.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_F32SYS, kChannels, bufferFrames, nullptr, 0) != 0) {
        Debug::LogWarning(std::string("Audio: cannot open the sound device: ") + Mix_GetError());
        // Balances the SDL_InitSubSystem above, since no device object exists yet whose destructor
        // would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(sampleRate));
    Mix_HookMusic(&SdlAudioDevice::FillBlock, device.get());
    Mix_SetPostMix(&SdlAudioDevice::TapBlock, device.get());
    return device;
}

SdlAudioDevice::SdlAudioDevice(int sampleRate) : sampleRate_(sampleRate) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Both calls wait for a block in progress, so no callback sees this object afterwards.
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Attach(AudioStream* stream) {
    // Waits for a block being filled, so once Attach returns the audio thread no longer uses the
    // previous stream.
    std::lock_guard lock(mutex_);
    stream_ = stream;
}

void SdlAudioDevice::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool SdlAudioDevice::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void SdlAudioDevice::SetOutputTap(OutputTap tap) {
    std::lock_guard lock(mutex_);
    tap_ = std::move(tap);
}

void SdlAudioDevice::FillBlock(void* self, std::uint8_t* bytes, int length) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    const std::span<float> out = AsFloats(bytes, length);
    std::lock_guard lock(device.mutex_);
    if (device.stream_ != nullptr && !device.paused_) {
        device.stream_->Render(out);
    } else {
        std::fill(out.begin(), out.end(), 0.0f);
    }
}

void SdlAudioDevice::TapBlock(void* self, std::uint8_t* bytes, int length) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    const std::span<float> out = AsFloats(bytes, length);
    std::lock_guard lock(device.mutex_);
    // Counted whether or not a stream is playing, so the number keeps growing through pauses.
    device.framesPlayed_ += static_cast<std::int64_t>(out.size() / kChannels);
    if (device.tap_) {
        // The tap runs with the mutex held, so it must not call Attach, SetPaused, paused or
        // SetOutputTap, which lock the same non-recursive mutex.
        device.tap_(out);
    }
}
