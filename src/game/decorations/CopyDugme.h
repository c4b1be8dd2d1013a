#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

// The moving dashed line of a copy-panel finger button, from the button towards endPosition
// (the source finger's button while a copy waits for its target). Needs a LineRenderer on the
// same object.
class CopyDugme : public Behaviour {
public:
    Vector3 endPosition;
    // The dashes' place along the line, 0 ... 1.
    float offset = 0.0f;

    // The line's two points between from and to: 0.9 units out from from, and about 0.9
    // units before to; a line too short for that collapses onto its ends.
    static Vector3 LineStart(Vector3 from, Vector3 to);
    static Vector3 LineEnd(Vector3 from, Vector3 to);

    void Fields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update() override;
};
