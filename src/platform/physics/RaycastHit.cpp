/*
 * Both accessors resolve the collider reference on each call, so nothing about its object is
 * cached here.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

GameObject* RaycastHit::gameObject() const {
    const Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    const Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}
