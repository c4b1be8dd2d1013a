#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"

#include <cstdint>

// An intro animation that plays once: at its end the animator stops and the object stays fully
// shown and usable.
class FirstTimeAnimationOnly : public Behaviour {
public:
    std::int32_t isFirstTime = 2;

    // Animation event at the end of the intro clip.
    void AnimationFinish();

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<FirstTimeAnimationOnly>& r);
};
