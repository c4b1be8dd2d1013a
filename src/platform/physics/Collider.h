#pragma once

#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

#include <vector>

// A shape that rays can hit, placed by its object's transform (scale included, non-uniform
// too). The object's layer is the collider's layer.
class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }

    // The nearest hit of a world ray within maxDistance (world units), ignoring layers. False
    // when the collider is disabled or its object inactive. A ray that starts inside a solid
    // shape does not hit it from within.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance);

    void Fields(FieldVisitor& visitor) override;

protected:
    Collider() = default;
    // Joins the ray casts (an attached component, on an active object).
    void Awake() override;

    // A hit in the collider's local space. distance is in units of the local direction, which
    // is the world ray's direction carried into local space (so it equals the world distance).
    struct LocalHit {
        float distance = 0.0f;
        Vector3 normal; // any length, either facing
        int triangleIndex = -1;
        Vector3 barycentric;
        Vector2 textureCoord;
    };
    virtual bool RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance,
                              LocalHit& hit) = 0;

private:
    friend class Physics;
    // Every collider that has woken, in that order.
    static const std::vector<Collider*>& all();

    bool enabled_ = true;
};
