#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

class GameObject;

// The main menu's hand/foot toggle: shows the segment of the model chosen now
// (GlobalVariables::isModelNail), whichever button or key chose it.
class ModelChoice : public Behaviour {
public:
    // The filled backgrounds of the two segments.
    ObjectRef<GameObject> handSelected;
    ObjectRef<GameObject> footSelected;

    void Fields(FieldVisitor& visitor) override;

protected:
    void Update() override;
};
