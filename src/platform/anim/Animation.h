#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The play state of one clip of an Animation.
struct AnimationState {
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    float time = 0.0f;    // seconds since it started, speed applied
    bool enabled = false; // playing

    const std::string& name() const { return clip->name; }
    float length() const { return clip->length; }
    float normalizedTime() const { return clip->length > 0.0f ? time / clip->length : 0.0f; }
};

// Plays one clip at a time by name on its object, after Update each frame. A clip that does not
// loop stops at its end, holding its last values. Events are sent to the object's components as
// the time passes them.
class Animation : public Behaviour {
public:
    std::shared_ptr<AnimationClip> clip; // the default clip, played by Play()
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<Animation>& registry);

    // Starts the named clip from its start, stopping the one playing; false (with a warning)
    // for an unknown name.
    bool Play(std::string_view clipName);
    bool Play();
    void Stop();
    void Stop(std::string_view clipName);
    bool isPlaying() const;
    bool IsPlaying(std::string_view clipName) const;
    // The state of the named clip (animation["Fade"].speed = 2). Throws std::out_of_range for a
    // clip it does not hold.
    AnimationState& operator[](std::string_view clipName);
    AnimationState* GetState(std::string_view clipName);

    void Evaluate(float deltaTime);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void SyncStates(); // one state per clip in `clip` and `clips`, keeping speeds set before
    std::vector<AnimationState> states_;
};
