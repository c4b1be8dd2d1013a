/*
 * Ties two component names to their collider classes in the ComponentRegistry.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<MeshCollider>("MeshCollider");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
}
