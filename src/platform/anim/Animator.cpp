/*
 * Plays a controller's layered state machines on one game object. Parameter and layer calls, like
 * Evaluate, first go through Prepare, which builds parameters_ and layers_ from the assigned
 * controller and discards them when another is assigned. Setters just store values; Evaluate then
 * takes the layers in order, with StepLayer moving time on, firing clip events and starting a
 * transition, and ApplyLayer sampling the resulting clips. Event handlers run in the middle of
 * this and may replace the controller, so generation_ is compared after them before a LayerRun
 * reference is used again.
 */
#include "platform/anim/Animator.h"

#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

#include <cmath>

namespace {

// An empty state runs as if it had a clip of one second, so exit times still pass.
float StateLength(const AnimatorState& state) {
    // A clip of zero length also counts as one second, because callers divide by the result.
    return state.clip != nullptr && state.clip->length > 0.0f ? state.clip->length : 1.0f;
}

// Both times are normalized: before is the value at the start of the step, now the value at its
// end. With exitTime 0.75, a step from 1.7 to 1.8 gives floor(0.95) = 0 and floor(1.05) = 1, so
// the point was crossed. A step that starts exactly on the point does not count it again.
bool ExitTimeReached(float exitTime, float before, float now) {
    if (exitTime < 1.0f) {
        // Below one loop the exit point comes round on every loop.
        return std::floor(before - exitTime) < std::floor(now - exitTime);
    }
    // From one loop up this is a threshold, not a crossing: it stays true once passed, so a
    // condition that becomes true later can still fire the transition at once.
    return now >= exitTime;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "";
}

} // namespace

// Visitors see these strings, not the member names: PropertyBinding finds a float by comparing its
// property name with them.
void Animator::Fields(FieldVisitor& visitor) {
    visitor.Field("controller", runtimeAnimatorController);
    visitor.Field("speed", speed);
}

void Animator::RegisterMethods(MethodRegistry<Animator>& registry) {
    registry.Method("SetTrigger", &Animator::SetTrigger);
    registry.Method("ResetTrigger", &Animator::ResetTrigger);
}

bool Animator::Prepare() {
    // Pointers are compared, so editing the same controller in place does not rebuild anything.
    // This early exit also keeps the call cheap for the many methods that begin with it.
    if (runtimeAnimatorController == prepared_) {
        return prepared_ != nullptr;
    }
    prepared_ = runtimeAnimatorController;
    // Must change with each rebuild: code that holds a LayerRun reference across an event handler
    // learns from it that layers_ was replaced.
    ++generation_;
    parameters_.clear();
    layers_.clear();
    if (prepared_ == nullptr) {
        return false;
    }
    for (const AnimatorParameter& p : prepared_->parameters) {
        // Values set under the previous controller are lost here, even for parameters of the same
        // name; they start again from the new defaults.
        parameters_[p.name] = {p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    for (const AnimatorLayer& layer : prepared_->layers) {
        // A new run has entered set, so the first step also fires events at the very start of the
        // default state.
        LayerRun run;
        run.weight = layer.defaultWeight;
        run.state = layer.defaultState;
        layers_.push_back(run);
    }
    return true;
}

// Preparing first lets a caller assign a controller and set its parameters straight away. The
// returned pointer is valid until the next rebuild. Without a controller the map is empty, so any
// name logs the warning and gives nullptr.
Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type) {
    Prepare();
    auto it = parameters_.find(name);
    // The type must match exactly: SetBool on a trigger is refused although both keep their value
    // in b.
    if (it == parameters_.end() || it->second.type != type) {
        Debug::LogWarning("Animator: no " + std::string(TypeName(type)) + " parameter '" +
                          std::string(name) + "' on " + gameObject().name);
        return nullptr;
    }
    return &it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Parameter(name, AnimatorParameterType::Bool)) {
        p->b = value;
    }
}

bool Animator::GetBool(std::string_view name) {
    auto* p = Parameter(name, AnimatorParameterType::Bool);
    return p != nullptr && p->b;
}

// The trigger stays set across frames until a transition that tests it starts, ResetTrigger clears
// it or the controller changes.
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Parameter(name, AnimatorParameterType::Trigger)) {
        p->b = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Parameter(name, AnimatorParameterType::Trigger)) {
        p->b = false;
    }
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Parameter(name, AnimatorParameterType::Float)) {
        p->f = value;
    }
}

float Animator::GetFloat(std::string_view name) {
    auto* p = Parameter(name, AnimatorParameterType::Float);
    return p != nullptr ? p->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Parameter(name, AnimatorParameterType::Int)) {
        p->i = value;
    }
}

int Animator::GetInteger(std::string_view name) {
    auto* p = Parameter(name, AnimatorParameterType::Int);
    return p != nullptr ? p->i : 0;
}

int Animator::layerCount() {
    Prepare();
    return static_cast<int>(layers_.size());
}

int Animator::GetLayerIndex(std::string_view name) {
    // Without a controller prepared_ is null and must not be read below.
    if (!Prepare()) {
        return -1;
    }
    for (std::size_t i = 0; i < prepared_->layers.size(); ++i) {
        if (prepared_->layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) {
    Prepare();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return 0.0f;
    }
    // The base layer reports 1 whatever SetLayerWeight stored for it, matching what ApplyLayer
    // uses.
    return layer == 0 ? 1.0f : layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    Prepare();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Debug::LogWarning("Animator: no layer " + std::to_string(layer) + " on " +
                          gameObject().name);
        return;
    }
    layers_[layer].weight = Mathf::Clamp01(weight);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    Prepare();
    // layers_ is empty without a controller, so this range test also protects the use of prepared_
    // below.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return {};
    }
    const AnimatorLayer& data = prepared_->layers[layer];
    const LayerRun& run = layers_[layer];
    // During a cross-fade run.state is already the destination, so the info describes the incoming
    // state.
    const AnimatorState& state = data.states[run.state];
    AnimatorStateInfo info;
    info.layerName = data.name;
    info.name = state.name;
    info.length = StateLength(state);
    // Three seconds into a two-second clip gives 1.5: one whole loop and half of the next.
    info.normalizedTime = run.time / info.length;
    info.speed = state.speed;
    info.loop = state.clip != nullptr && state.clip->loop;
    return info;
}

// Changes just the layer's run state; the object takes the new pose at the next Evaluate. Naming
// the current state restarts it, and triggers are left as they are.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Prepare();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Debug::LogWarning("Animator: no layer " + std::to_string(layer) + " on " +
                          gameObject().name);
        return;
    }
    const AnimatorLayer& data = prepared_->layers[layer];
    for (std::size_t i = 0; i < data.states.size(); ++i) {
        if (data.states[i].name == stateName) {
            LayerRun& run = layers_[layer];
            run.state = static_cast<int>(i);
            // The run keeps seconds, so 0.5 in a state of two seconds becomes 1.0.
            run.time = normalizedTime * StateLength(data.states[i]);
            // Tells the next StepLayer that the state is new, so events at the starting time are
            // included.
            run.entered = true;
            // Drops a cross-fade in progress; otherwise the old state would go on blending in.
            run.fadingFrom = -1;
            return;
        }
    }
    Debug::LogWarning("Animator: no state '" + std::string(stateName) + "' in layer '" + data.name +
                      "' on " + gameObject().name);
}

bool Animator::IsInTransition(int layer) {
    Prepare();
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].fadingFrom >= 0;
}

// All conditions must hold, and an empty list holds, which leaves the decision to the exit time if
// there is one.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    using Mode = AnimatorCondition::Mode;
    for (const AnimatorCondition& c : transition.conditions) {
        const auto it = parameters_.find(c.parameter);
        // A missing parameter fails the transition in every mode, even IfNot and NotEqual.
        if (it == parameters_.end()) {
            return false;
        }
        const ParameterValue& p = it->second;
        // Lets Greater and Less serve ints and floats with one comparison.
        const float number = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool holds = false;
        switch (c.mode) {
        case Mode::If:
            holds = p.b;
            break;
        case Mode::IfNot:
            holds = !p.b;
            break;
        case Mode::Greater:
            holds = number > c.threshold;
            break;
        case Mode::Less:
            holds = number < c.threshold;
            break;
        case Mode::Equals:
            // Thresholds are floats, so this one is rounded to compare whole numbers: 2.0 matches
            // the int 2.
            holds = p.i == Mathf::RoundToInt(c.threshold);
            break;
        case Mode::NotEqual:
            holds = p.i != Mathf::RoundToInt(c.threshold);
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// List order is priority: the first transition that fires wins. previousTime is the state's time
// before this step, needed to see whether an exit point was crossed. The result points into the
// layer, so the controller must stay alive while it is used; Evaluate holds it.
const AnimatorTransition* Animator::ChooseTransition(const AnimatorLayer& layer,
                                                     const LayerRun& run,
                                                     float previousTime) const {
    const float length = StateLength(layer.states[run.state]);
    auto fires = [&](const AnimatorTransition& t) {
        // A negative destination, the default, marks a transition that leads nowhere and cannot
        // fire.
        return t.destination >= 0 && ConditionsHold(t) &&
               (!t.hasExitTime ||
                ExitTimeReached(t.exitTime, previousTime / length, run.time / length));
    };
    for (const AnimatorTransition& t : layer.anyStateTransitions) {
        // A state does not restart itself through "any state" while the condition lasts.
        if (t.destination != run.state && fires(t)) {
            return &t;
        }
    }
    for (const AnimatorTransition& t : layer.states[run.state].transitions) {
        if (fires(t)) {
            return &t;
        }
    }
    return nullptr;
}

void Animator::StartTransition(const AnimatorLayer& layer, LayerRun& run,
                               const AnimatorTransition& transition) {
    // Parameters are shared by all layers, so a trigger consumed here is already off for the
    // layers stepped later in the same frame.
    for (const AnimatorCondition& c : transition.conditions) {
        auto it = parameters_.find(c.parameter);
        if (it != parameters_.end() && it->second.type == AnimatorParameterType::Trigger) {
            it->second.b = false; // a trigger serves one transition
        }
    }
    // Fading is recorded only for a positive duration, which keeps the division by fadeDuration in
    // ApplyLayer valid. The old state and time must be saved before they are overwritten below.
    if (transition.duration > 0.0f) {
        run.fadingFrom = run.state;
        run.fadingFromTime = run.time;
        run.fadeElapsed = 0.0f;
        run.fadeDuration = transition.duration;
    } else {
        run.fadingFrom = -1;
    }
    run.state = transition.destination;
    // The new state starts at zero; time by which the old one overshot its exit point is not
    // carried over.
    run.time = 0.0f;
    // The start events are fired right below, so the next step must not include them again.
    run.entered = false;
    const AnimatorState& state = layer.states[run.state];
    if (state.clip != nullptr) {
        // Must stay last: a handler may swap the controller, after which run no longer refers to a
        // live element.
        state.clip->FireEvents(gameObject(), 0.0f, 0.0f, true);
    }
}

bool Animator::StepLayer(const AnimatorLayer& layer, LayerRun& run, float deltaTime) {
    const AnimatorState& state = layer.states[run.state];
    const float previous = run.time;
    run.time += deltaTime * state.speed;
    // The outgoing state's clock keeps running while it fades. The fade itself advances by
    // deltaTime without either state's speed.
    if (run.fadingFrom >= 0) {
        run.fadingFromTime += deltaTime * layer.states[run.fadingFrom].speed;
        run.fadeElapsed += deltaTime;
        // A fade that ends in this step also frees the layer to choose its next transition in this
        // same step.
        if (run.fadeElapsed >= run.fadeDuration) {
            run.fadingFrom = -1;
        }
    }
    if (state.clip != nullptr) {
        const int generation = generation_;
        state.clip->FireEvents(gameObject(), previous, run.time, run.entered);
        if (generation != generation_) {
            return false; // a handler changed the controller: run is gone
        }
    }
    run.entered = false;
    // Transitions wait until a cross-fade has finished.
    if (run.fadingFrom < 0) {
        if (const AnimatorTransition* t = ChooseTransition(layer, run, previous)) {
            StartTransition(layer, run, *t);
        }
    }
    return true;
}

// In a fade the old clip goes down at the full layer weight and the new one over it at a growing
// share. For 0.05 s into a 0.2 s fade on a layer of weight 0.5, blend is 0.25 and the new clip
// gets 0.125.
void Animator::ApplyLayer(const AnimatorLayer& layer, const LayerRun& run, bool base) {
    const float weight = base ? 1.0f : run.weight;
    const AnimatorState& state = layer.states[run.state];
    if (run.fadingFrom >= 0) {
        const AnimatorState& from = layer.states[run.fadingFrom];
        if (from.clip != nullptr) {
            from.clip->Sample(gameObject(), run.fadingFromTime, weight);
        }
        const float blend = Mathf::Clamp01(run.fadeElapsed / run.fadeDuration);
        if (state.clip != nullptr) {
            state.clip->Sample(gameObject(), run.time, weight * blend);
        }
    } else if (state.clip != nullptr) {
        state.clip->Sample(gameObject(), run.time, weight);
    }
}

void Animator::Evaluate(float deltaTime) {
    if (!Prepare()) {
        return;
    }
    // Hold the controller: an event handler may swap it while its layers run.
    const std::shared_ptr<const AnimatorController> controller = prepared_;
    // At speed zero the clocks stand still, but conditions are still tested, so transitions
    // without an exit time can start.
    const float scaled = deltaTime * speed;
    for (std::size_t i = 0; i < controller->layers.size() && i < layers_.size(); ++i) {
        // Needed besides StepLayer's result, which does not report a swap made by the start events
        // of a new transition.
        const int generation = generation_;
        // A handler may have rebuilt the run state: the new controller runs from next frame.
        if (!StepLayer(controller->layers[i], layers_[i], scaled) || generation != generation_) {
            return;
        }
        // Each layer is applied before the next is stepped, so higher layers blend over a finished
        // pose.
        ApplyLayer(controller->layers[i], layers_[i], i == 0);
    }
}

void Animator::LateUpdate() {
    Evaluate(Time::deltaTime());
}
