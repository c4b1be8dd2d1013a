#pragma once

#include "platform/physics/Collider.h"

// A solid box in the object's local space.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;

    Vector3 center = Vector3::zero();
    // Full edge lengths; negative ones count as positive.
    Vector3 size = Vector3::one();

    void Fields(FieldVisitor& visitor) override;

protected:
    bool RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance, LocalHit& hit) override;
};
