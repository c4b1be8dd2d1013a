#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Behaviour.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What a layer plays now.
struct AnimatorStateInfo {
    std::string layerName;
    std::string name;
    float normalizedTime = 0.0f; // whole loops plus the fraction of the current one
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    // True for the state's name or "Layer.State".
    bool IsName(std::string_view stateName) const {
        return stateName == name || stateName == layerName + "." + name;
    }
};

// Runs a controller's state machines on its object: each frame, after Update, every layer moves
// its state's time on, takes the first transition whose conditions hold (any-state transitions
// first; one with exit time only once the state's normalized time reaches it; triggers it uses
// are consumed), then samples its clips. Layers apply in order, each blending over the ones below
// by its weight (the base layer always weighs 1), so a layer of weight 0 changes nothing. A
// cross-fade blends the old state out over the transition's duration. Events of the current
// state's clip are sent to the object's components as its time passes them.
class Animator : public Behaviour {
public:
    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    float speed = 1.0f;

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<Animator>& registry);

    // Unknown parameters (or ones of another type) log a warning and change nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name);

    int layerCount();
    // -1 for an unknown name.
    int GetLayerIndex(std::string_view name);
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);
    // An empty info for a layer that does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    // Jumps the layer to the named state at that normalized time (no cross-fade).
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    bool IsInTransition(int layer);

    // One evaluation of deltaTime seconds; the frame loop calls it from LateUpdate.
    void Evaluate(float deltaTime);

protected:
    void LateUpdate() override;

private:
    struct ParameterValue {
        AnimatorParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        float weight = 1.0f;
        int state = 0;
        float time = 0.0f;   // seconds of the state's own time (speed applied)
        bool entered = true; // the state has not been sampled yet: events at its start fire
        int fadingFrom = -1;
        float fadingFromTime = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };

    bool Prepare(); // (re)builds the run state when the controller changed; false without one
    ParameterValue* Parameter(std::string_view name, AnimatorParameterType type);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    const AnimatorTransition* ChooseTransition(const AnimatorLayer& layer, const LayerRun& run,
                                               float previousTime) const;
    void StartTransition(const AnimatorLayer& layer, LayerRun& run,
                         const AnimatorTransition& transition);
    // False when an event handler rebuilt the run state (run is no longer valid).
    bool StepLayer(const AnimatorLayer& layer, LayerRun& run, float deltaTime);
    void ApplyLayer(const AnimatorLayer& layer, const LayerRun& run, bool base);

    std::shared_ptr<const AnimatorController> prepared_; // what the run state was built for
    int generation_ = 0;                                 // counts rebuilds of the run state
    std::map<std::string, ParameterValue, std::less<>> parameters_;
    std::vector<LayerRun> layers_;
};
