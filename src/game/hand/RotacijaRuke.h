#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"

class Camera;
class GameObject;

// Turns the model's pivot node about its own vertical axis while the player drags sideways.
// Only a press that lands on a rotation collider (layer 15) starts turning; presses on
// interface controls are ignored. There is no limit to the angle.
class RotacijaRuke : public Behaviour {
public:
    // Casts the rays; its aspect ratio scales the drag. Set by the scene.
    ObjectRef<Camera> mainCamera;

    // Back to the orientation the node had when the component first ran.
    void ResetRotate();
    // One step: speed x 0.53 degrees about the node's own y axis.
    void RotateHand(float speed);
    // The rotation collider's object under a screen point, or null.
    GameObject* RaycastFunction(Vector3 vector) const;

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<RotacijaRuke>& r);

protected:
    void Start() override;
    void Update() override;

private:
    void OnPress();
    void OnRelease();
    void OnDrag();

    ObjectRef<GameObject> clickedItem;
    ObjectRef<GameObject> releasedItem;
    // Pointer at the last step that turned the model (or at the press).
    Vector3 prethodnaPozicija;
    // The current press started on a rotation collider.
    bool isRotating = false;
    Vector3 defaultRotacija;
};
