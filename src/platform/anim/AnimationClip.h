#pragma once

#include "platform/math/AnimationCurve.h"
#include "platform/scene/MethodTable.h"

#include <string>
#include <vector>

class GameObject;

// One animated property: the object at path (relative to the animated object, "" for itself),
// the component type that holds the property ("" for the transform or the active flag) and the
// property ("localPosition.x", "m_IsActive", "color.a", a field's visitor name).
struct CurveBinding {
    std::string path;
    std::string type;
    std::string property;
    AnimationCurve curve;
};

// At a time of the clip, a method by name with at most one argument, sent to every component of
// the animated object that has it.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    Argument argument;
};

// Curves over time plus events. Sampling writes the curves' values into an object tree, blended
// over what the tree holds by a weight (1 replaces, 0 leaves it alone).
class AnimationClip {
public:
    std::string name;
    float length = 0.0f; // seconds; the last key's time unless the file says otherwise
    bool loop = false;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events; // sorted by time

    // The clip's own time for a time since it started: wrapped when looping, else clamped.
    float LocalTime(float time) const;
    void Sample(GameObject& root, float time, float weight = 1.0f) const;
    // Sends the events passed when the time since the start moves from `from` to `to`: those in
    // (from, to], and also one at `from` itself when includeFrom (the first pass of a start).
    // A looping clip fires its events once on every pass.
    void FireEvents(GameObject& root, float from, float to, bool includeFrom) const;
    // Played backwards (a clip that does not loop): the events in [to, from), latest first.
    void FireEventsBackward(GameObject& root, float from, float to) const;
};
