#pragma once

#include "platform/scene/Component.h"

#include <memory>

class Mesh;

// Hands a mesh to the object's MeshRenderer (and, when it is added, to a MeshCollider).
class MeshFilter : public Component {
public:
    MeshFilter() = default;

    // The mesh as it is, possibly shared with other filters and colliders.
    std::shared_ptr<Mesh> sharedMesh;

    // This filter's own mesh: on first use (and after sharedMesh was replaced) a copy named
    // "<name> Instance" takes sharedMesh's place, so editing it changes no other object.
    // Without any mesh a new empty one is made.
    std::shared_ptr<Mesh> mesh();
    // Uses mesh as this filter's own.
    void SetMesh(std::shared_ptr<Mesh> mesh);

    void Fields(FieldVisitor& visitor) override;

private:
    std::weak_ptr<Mesh> instance_;
};
