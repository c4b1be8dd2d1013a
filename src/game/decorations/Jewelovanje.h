#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"

class Camera;
class GameObject;

// Taps on rings in the ring mode, and the remove-ring command.
class Jewelovanje : public Behaviour {
public:
    static constexpr float kRayLength = 500.0f;
    static constexpr int kRingLayerMask = 1 << 16;

    ObjectRef<Camera> kameraNail;
    ObjectRef<Camera> kameraFoot;

    void ShowJewelEditCommandHolder(GameObject* tempJewel);
    // Keeps a shown ring bar beside the active ring while the camera moves.
    void CheckJewelCommandHolderPosition();
    // Hides the active ring; nothing without one.
    void RemoveJewel();
    // The ring slot under a screen point, or null.
    GameObject* PronadjiJewel(Vector3 rayVector) const;
    // The active ring slot, or null.
    GameObject* activeJewel() const;

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<Jewelovanje>& r);

protected:
    void Awake() override;
    void Update() override;

private:
    void OnTap();
    // The editor camera of the model in use (the foot's when the foot is chosen).
    const Camera* kamera() const;

    ObjectRef<GameObject> jewel_;
};
