#pragma once

#include "platform/scene/Behaviour.h"

// The roll (degrees about the instance's own z axis) last given to a sticker or rhinestone by
// its manipulation, so a drag on the foot can put the instance back at that roll.
class LastRotation : public Behaviour {
public:
    float lastRotationPosZ = 0.0f;

    void Fields(FieldVisitor& visitor) override;
};
