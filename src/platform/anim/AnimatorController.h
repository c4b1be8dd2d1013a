#pragma once

#include "platform/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// One test of a transition: If / IfNot for bools and triggers, Greater / Less for numbers,
// Equals / NotEqual for ints.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int destination = -1; // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalized time of the source state
    float duration = 0.0f; // seconds of cross-fade
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // null: an empty state that animates nothing
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f; // the base layer (index 0) always weighs 1
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions; // tried before the current state's
};

// The state machines an Animator runs: parameters and layers, loaded from a controller file and
// shared, read-only, by every Animator that uses it.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};
