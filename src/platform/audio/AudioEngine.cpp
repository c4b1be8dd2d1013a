/*
 * Mixes the playing voices into interleaved stereo floats. The main thread adds, changes and stops
 * voices, and the device's thread calls Render, which moves them on; mutex_ guards the voices and
 * listener settings they share. A voice that runs out is merely marked finished during mixing, is
 * skipped by lookups from then on, and is erased by a later Play or Stop. The constructor attaches
 * the engine to its device and the destructor detaches it before any state goes away.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

AudioEngine* g_current = nullptr;
// Shared by every engine, so an id kept from an engine that is gone never finds a voice of
// the next one.
std::atomic<AudioEngine::VoiceId> g_nextVoiceId{1};

constexpr float kMaxPitch = 3.0f;

// Makes any settings fit for mixing: a gain that is negative or not finite becomes 0, a pitch of 5
// becomes 3, and a pitch that is not finite becomes 1. This matters because MixVoice adds the
// pitch into a position it then uses as a frame index. Gain has no upper limit here; Render clips
// the sum.
VoiceSettings Sanitized(VoiceSettings settings) {
    settings.gain = std::isfinite(settings.gain) ? std::max(settings.gain, 0.0f) : 0.0f;
    settings.pitch =
        std::isfinite(settings.pitch) ? std::clamp(settings.pitch, -kMaxPitch, kMaxPitch) : 1.0f;
    return settings;
}

// One channel of a clip frame, reading mono as both channels.
float SampleAt(const AudioClip& clip, int frame, int channel) {
    const int channels = clip.channels();
    // Frame 10 of a stereo clip is at index 20 for the left channel and 21 for the right. In a
    // mono clip both channels read index 10.
    return clip.data()[static_cast<std::size_t>(frame * channels + (channels == 2 ? channel : 0))];
}

} // namespace

AudioEngine::AudioEngine(AudioDevice& device) : device_(device), sampleRate_(device.sampleRate()) {
    g_current = this;
    // Comes last because the device may call Render on its own thread from here on. The members
    // are already initialised by then.
    device_.Attach(this);
}

AudioEngine::~AudioEngine() {
    // Must come first: until Attach returns, the device may still be inside Render, using the
    // mutex and the voices.
    device_.Attach(nullptr);
    // A newer engine may have taken over as the current one, and destroying an older engine must
    // not clear it.
    if (g_current == this) {
        g_current = nullptr;
    }
}

AudioEngine* AudioEngine::Current() {
    return g_current;
}

// ---- voices ----

AudioEngine::VoiceId AudioEngine::Play(std::shared_ptr<const AudioClip> clip,
                                       const VoiceSettings& settings) {
    // MixVoice needs at least one frame to read, so an empty clip never becomes a voice.
    if (clip == nullptr || clip->samples() == 0) {
        return kNoVoice;
    }
    std::lock_guard lock(mutex_);
    DropFinished();
    Voice voice;
    voice.id = g_nextVoiceId++;
    voice.settings = Sanitized(settings);
    // Read before the clip is moved away below. A clip of 100 frames starts at 99 when played
    // backwards.
    voice.position = voice.settings.pitch < 0.0f ? clip->samples() - 1 : 0.0;
    voice.clip = std::move(clip);
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioEngine::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    // Also sweeps out voices that have ended, whatever id is passed. kNoVoice matches none, since
    // ids start at 1.
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice || v.finished; });
}

void AudioEngine::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        v->paused = paused;
    }
}

void AudioEngine::Apply(VoiceId voice, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        // The position is left alone, so a pitch that changes sign turns playback round from where
        // it stands.
        v->settings = Sanitized(settings);
    }
}

bool AudioEngine::IsActive(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

bool AudioEngine::IsPaused(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v != nullptr && v->paused;
}

float AudioEngine::ClipTime(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    // The position counts clip frames, so it is divided by the clip's own rate, not the device's:
    // frame 22050 of a 44100 Hz clip is 0.5 seconds, whatever the pitch.
    return v == nullptr ? 0.0f : static_cast<float>(v->position / v->clip->frequency());
}

int AudioEngine::activeVoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.finished; }));
}

// The caller must hold mutex_ for as long as it uses the result, which points into voices_ and is
// invalid once that vector changes.
AudioEngine::Voice* AudioEngine::Find(VoiceId voice) {
    const auto it = std::find_if(voices_.begin(), voices_.end(),
                                 [voice](const Voice& v) { return v.id == voice && !v.finished; });
    return it == voices_.end() ? nullptr : &*it;
}

const AudioEngine::Voice* AudioEngine::Find(VoiceId voice) const {
    return const_cast<AudioEngine*>(this)->Find(voice);
}

// The caller must already hold mutex_; locking it again here would be an error, as it is not
// recursive.
void AudioEngine::DropFinished() {
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

// ---- listener ----

float AudioEngine::listenerVolume() const {
    std::lock_guard lock(mutex_);
    return listenerVolume_;
}

void AudioEngine::SetListenerVolume(float volume) {
    std::lock_guard lock(mutex_);
    listenerVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

bool AudioEngine::listenerPaused() const {
    std::lock_guard lock(mutex_);
    return listenerPaused_;
}

void AudioEngine::SetListenerPaused(bool paused) {
    std::lock_guard lock(mutex_);
    listenerPaused_ = paused;
}

// ---- output ----

void AudioEngine::Render(std::span<float> out) {
    // MixVoice adds to what is there, so the buffer has to start at zero. This also leaves silence
    // behind when the listener is paused.
    std::fill(out.begin(), out.end(), 0.0f);
    std::lock_guard lock(mutex_);
    if (listenerPaused_) {
        return;
    }
    for (Voice& voice : voices_) {
        if (!voice.finished && !voice.paused) {
            MixVoice(voice, out);
        }
    }
    for (float& sample : out) {
        // Clipping follows the sum and the volume: two voices at 0.8 add up to 1.6, which clips to
        // 1 at full volume but passes as 0.8 at half volume.
        sample = std::clamp(sample * listenerVolume_, -1.0f, 1.0f);
    }
}

void AudioEngine::RenderInt16(std::span<std::int16_t> out) {
    std::vector<float> mix(out.size());
    Render(mix);
    // Render has limited the mix to -1 ... 1, so the results lie within -32767 ... 32767 and fit
    // the cast.
    std::transform(mix.begin(), mix.end(), out.begin(),
                   [](float s) { return static_cast<std::int16_t>(std::lround(s * 32767.0f)); });
}

// Adds the voice into out from where it stands, resampling linearly between neighbouring
// clip frames (the next frame wraps to the start when looping and holds at the end when not),
// and moves it on; a voice that runs off its clip without looping is finished.
void AudioEngine::MixVoice(Voice& voice, std::span<float> out) const {
    const AudioClip& clip = *voice.clip;
    const int frames = clip.samples();
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz device moves 0.5 at pitch 1 and
    // -0.5 at pitch -1. At pitch 0 the voice stays on one frame and does not end by itself.
    const double step = voice.settings.pitch * static_cast<double>(clip.frequency()) / sampleRate_;
    const float gain = voice.settings.gain;
    const bool loop = voice.settings.loop;
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        const int frame = static_cast<int>(voice.position);
        const int next = frame + 1 < frames ? frame + 1 : (loop ? 0 : frame);
        // At position 9.25 the output is three quarters of frame 9 and one quarter of the next
        // frame.
        const auto frac = static_cast<float>(voice.position - frame);
        for (int channel = 0; channel < 2; ++channel) {
            const float a = SampleAt(clip, frame, channel);
            const float b = SampleAt(clip, next, channel);
            out[i + static_cast<std::size_t>(channel)] += gain * (a + (b - a) * frac);
        }
        voice.position += step;
        if (voice.position >= frames || voice.position < 0.0) {
            if (!loop) {
                voice.finished = true;
                // Leaves the rest of the buffer as the other voices made it.
                return;
            }
            // Works in both directions and for steps longer than the clip. With 10 frames, 10.5
            // becomes 0.5, 25 becomes 5 and -0.5 becomes 9.5.
            voice.position -= std::floor(voice.position / frames) * frames;
            if (voice.position >= frames) { // rounding just below 0 lands on the end
                voice.position = 0.0;
            }
        }
    }
}
