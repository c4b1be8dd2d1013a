#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

class Camera;
class Transform;

// A ring finger marker of the interface: kept over its ring slot as the editor camera sees it,
// on every screen shape.
class RingMarker : public Behaviour {
public:
    // The ring slot and the camera the model is seen through; set in the scene.
    ObjectRef<Transform> slot;
    ObjectRef<Camera> kamera;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Follow();
};
