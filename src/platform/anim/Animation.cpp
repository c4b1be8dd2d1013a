/*
 * Plays one clip at a time on its object. Each frame LateUpdate calls Evaluate, which moves the
 * enabled state's time on, writes the clip's pose and then fires the events passed. The states
 * live in states_, which SyncStates brings into line with the public clip and clips fields, so a
 * change to those takes effect at the next lookup or frame.
 */
#include "platform/anim/Animation.h"

#include "platform/log/Debug.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <stdexcept>

void Animation::Fields(FieldVisitor& visitor) {
    visitor.Field("clip", clip);
    visitor.Field("clips", clips);
    visitor.Field("playAutomatically", playAutomatically);
}

void Animation::RegisterMethods(MethodRegistry<Animation>& registry) {
    // Play and Stop are overloaded, so typed pointers pick the versions to register.
    bool (Animation::*playNamed)(std::string_view) = &Animation::Play;
    bool (Animation::*playDefault)() = &Animation::Play;
    void (Animation::*stop)() = &Animation::Stop;
    registry.Method("Play", playNamed);
    registry.Method("Play", playDefault);
    registry.Method("Stop", stop);
}

void Animation::SyncStates() {
    auto add = [this](const std::shared_ptr<AnimationClip>& c) {
        if (c == nullptr) {
            return;
        }
        // Clips are matched by pointer, not by name, so the default clip also listed in clips gets
        // one state, and a known clip keeps its speed and time.
        const bool known = std::any_of(states_.begin(), states_.end(),
                                       [&](const AnimationState& s) { return s.clip == c; });
        if (!known) {
            states_.push_back({c});
        }
    };
    add(clip);
    for (const auto& c : clips) {
        add(c);
    }
    // Clips taken out of the lists lose their state.
    std::erase_if(states_, [this](const AnimationState& s) {
        return s.clip != clip && std::find(clips.begin(), clips.end(), s.clip) == clips.end();
    });
}

// The pointer leads into states_, so it holds only until a later sync adds or removes a state. Of
// two clips with the same name, the one stored first is found.
AnimationState* Animation::GetState(std::string_view clipName) {
    SyncStates();
    for (AnimationState& s : states_) {
        if (s.clip->name == clipName) {
            return &s;
        }
    }
    return nullptr;
}

AnimationState& Animation::operator[](std::string_view clipName) {
    if (AnimationState* s = GetState(clipName)) {
        return *s;
    }
    throw std::out_of_range("Animation on " + gameObject().name + " has no clip '" +
                            std::string(clipName) + "'");
}

bool Animation::Play(std::string_view clipName) {
    AnimationState* state = GetState(clipName);
    if (state == nullptr) {
        Debug::LogWarning("Animation: no clip '" + std::string(clipName) + "' on " +
                          gameObject().name);
        return false;
    }
    for (AnimationState& s : states_) {
        s.enabled = false;
    }
    state->enabled = true;
    // Played backwards a clip starts from its end.
    const bool backwards = state->speed < 0.0f && !state->clip->loop;
    // With length 2 and speed -1 the time starts at 2 and runs down to 0. A looping clip starts at
    // 0 even backwards, since LocalTime wraps negative times.
    state->time = backwards ? state->clip->length : 0.0f;
    // The start pose shows this frame, and events at the start fire now.
    state->clip->Sample(gameObject(), state->time);
    // An interval of no width with includeFrom set fires just the events at the start time itself.
    // Evaluate leaves its own `from` out, so they don't fire twice when the clip moves forward.
    state->clip->FireEvents(gameObject(), state->time, state->time, true);
    return true;
}

bool Animation::Play() {
    if (clip == nullptr) {
        Debug::LogWarning("Animation: no default clip on " + gameObject().name);
        return false;
    }
    return Play(clip->name);
}

void Animation::Stop() {
    // Rewinds without sampling, so the object keeps the pose it had.
    for (AnimationState& s : states_) {
        s.enabled = false;
        s.time = 0.0f;
    }
}

void Animation::Stop(std::string_view clipName) {
    if (AnimationState* s = GetState(clipName)) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return std::any_of(states_.begin(), states_.end(), [&](const AnimationState& s) {
        return s.enabled && s.clip->name == clipName;
    });
}

void Animation::Start() {
    // A clip already started by an earlier Play call is left running instead of being started
    // again.
    if (playAutomatically && clip != nullptr && !isPlaying()) {
        Play();
    }
}

void Animation::Evaluate(float deltaTime) {
    SyncStates();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i].enabled) {
            continue;
        }
        // Copies: an event handler may Play, Stop or change the clip lists.
        const std::shared_ptr<const AnimationClip> playing = states_[i].clip;
        const float from = states_[i].time;
        const float to = from + deltaTime * states_[i].speed;
        const bool backwards = to < from;
        // With length 1, a step from 0.9 to 1.1 ends the clip. Sample clamps 1.1 to 1, so the last
        // pose is still written before the state is switched off.
        const bool ends = !playing->loop && (backwards ? to <= 0.0f : to >= playing->length);
        states_[i].time = to;
        playing->Sample(gameObject(), to);
        if (backwards && !playing->loop) {
            playing->FireEventsBackward(gameObject(), from, to);
        } else {
            playing->FireEvents(gameObject(), from, to, false);
        }
        // Looked up afresh, because a handler may have changed states_. If it restarted this clip,
        // the time is no longer `to`, and the new run must not be switched off here.
        AnimationState* after = GetState(playing->name);
        if (ends && after != nullptr && after->enabled && after->time == to) {
            after->enabled = false;
            after->time = 0.0f;
        }
        return; // one clip plays at a time
    }
}

void Animation::LateUpdate() {
    Evaluate(Time::deltaTime());
}
