/*
 * Turns a clip's curves into property values and its time steps into messages. Sample maps the
 * running time into the clip with LocalTime, evaluates each curve there and writes the result to
 * the object at the binding's path. The two event methods take the running time unwrapped, so that
 * passes of a loop can be told apart, and send the events in the interval to the root object.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/anim/PropertyBinding.h"
#include "platform/math/Mathf.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace {

GameObject* FindTarget(GameObject& root, const std::string& path) {
    if (path.empty()) {
        return &root;
    }
    Transform* t = root.transform().Find(path);
    return t != nullptr ? &t->gameObject() : nullptr;
}

void Send(GameObject& root, const AnimationEvent& event) {
    SendMessage(root, event.functionName, event.argument);
}

} // namespace

float AnimationClip::LocalTime(float time) const {
    // A clip without length has one pose, and fmod by zero would give NaN.
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (loop) {
        const float wrapped = std::fmod(time, length);
        // fmod keeps the sign of the time: with length 2, a time of 5 gives 1, and -0.5 gives
        // -0.5, which is moved up to 1.5.
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    return Mathf::Clamp(time, 0.0f, length);
}

void AnimationClip::Sample(GameObject& root, float time, float weight) const {
    if (weight <= 0.0f) {
        return;
    }
    const float local = LocalTime(time);
    for (const CurveBinding& binding : curves) {
        GameObject* target = FindTarget(root, binding.path);
        if (target == nullptr) {
            continue; // a missing object is skipped, as a renamed child would be
        }
        const float value = binding.curve.Evaluate(local);
        if (weight >= 1.0f) {
            PropertyBinding::Set(*target, binding.type, binding.property, value);
        } else if (auto current = PropertyBinding::Get(*target, binding.type, binding.property)) {
            // Angles read back in [0, 360): blend them the short way round, or a joint at 344
            // fading to -16 would swing through 180.
            const bool angle = binding.property.starts_with("localEulerAngles");
            // From 350 to 10 the difference is 20, so a weight of 0.5 gives 360 and not the 180 a
            // plain blend would give.
            const float blended = angle ? *current + Mathf::DeltaAngle(*current, value) * weight
                                        : Mathf::LerpUnclamped(*current, value, weight);
            PropertyBinding::Set(*target, binding.type, binding.property, blended);
        }
    }
}

void AnimationClip::FireEvents(GameObject& root, float from, float to, bool includeFrom) const {
    if (events.empty() || to < from) {
        return;
    }
    if (!loop || length <= 0.0f) {
        // The step that passes the end may overshoot. With length 1, a step from 0.9 to 1.1 still
        // fires an event at 1, but not one placed at 1.05.
        const float end = length > 0.0f ? std::min(to, length) : to;
        for (const AnimationEvent& event : events) {
            if ((event.time > from || (includeFrom && event.time == from)) && event.time <= end &&
                from <= length) {
                Send(root, event);
            }
        }
        return;
    }
    // Passes of the loop the interval touches, each firing the events inside it in order.
    const float firstPass = std::floor(from / length);
    // With length 2 and an event at 0.5, a step from 1.9 to 4.6 touches passes 0, 1 and 2. The
    // event falls at 0.5, 2.5 and 4.5, and the last two are sent.
    for (float pass = firstPass; pass * length <= to; pass += 1.0f) {
        for (const AnimationEvent& event : events) {
            const float at = pass * length + event.time;
            if ((at > from || (includeFrom && at == from)) && at <= to) {
                Send(root, event);
            }
        }
    }
}

void AnimationClip::FireEventsBackward(GameObject& root, float from, float to) const {
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
        // A step from 1 to 0.8 fires an event at 0.8 but not one at 1, which the start or the step
        // before has sent.
        if (event->time >= to && event->time < from) {
            Send(root, *event);
        }
    }
}
