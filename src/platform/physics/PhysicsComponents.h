#pragma once

// Registers the collider component types by name (MeshCollider, BoxCollider). Safe to call
// again.
void RegisterPhysicsComponents();
