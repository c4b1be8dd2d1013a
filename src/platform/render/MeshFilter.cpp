/*
 * Gives a filter a private mesh on first request, with a weak reference to the last private mesh
 * showing whether a copy is still needed.
 */
#include "platform/render/MeshFilter.h"

#include "platform/render/Mesh.h"
#include "platform/scene/FieldVisitor.h"

std::shared_ptr<Mesh> MeshFilter::mesh() {
    // An expired instance_ also locks to null, so without the null test an empty filter would
    // return null instead of a new mesh.
    if (sharedMesh != nullptr && sharedMesh == instance_.lock()) {
        return sharedMesh;
    }
    auto own = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    if (sharedMesh) {
        own->name = sharedMesh->name + " Instance";
    }
    SetMesh(own);
    return own;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    instance_ = mesh;
    sharedMesh = std::move(mesh);
}

void MeshFilter::Fields(FieldVisitor& visitor) {
    visitor.Field("sharedMesh", sharedMesh);
}
