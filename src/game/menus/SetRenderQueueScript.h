#pragma once

#include "platform/scene/Behaviour.h"

#include <cstdint>

// Gives its object's renderer material a fixed render queue, so a 3D piece inside the interface
// draws in the order the panel needs.
class SetRenderQueueScript : public Behaviour {
public:
    std::int32_t renderQue = 2000;

    void Fields(FieldVisitor& visitor) override;

protected:
    void Start() override;
};
