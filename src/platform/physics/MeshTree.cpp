#include "platform/physics/MeshTree.h"

#include "platform/render/Mesh.h"

#include <algorithm>

namespace {

struct Entry {
    std::weak_ptr<const Mesh> mesh;
    std::uint64_t version = 0;
    std::weak_ptr<const MeshTree> tree;
};

// Looked through linearly: a scene holds a few dozen collider meshes.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// Compared by owner, not address: a new mesh may reuse a freed one's address.
bool SameOwner(const std::weak_ptr<const Mesh>& a, const std::shared_ptr<const Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

std::shared_ptr<const MeshTree> MeshTree::Of(const std::shared_ptr<const Mesh>& mesh) {
    if (mesh == nullptr) {
        return nullptr;
    }
    std::vector<Entry>& entries = Entries();
    std::erase_if(entries, [](const Entry& e) { return e.mesh.expired() || e.tree.expired(); });
    for (const Entry& e : entries) {
        if (SameOwner(e.mesh, mesh) && e.version == mesh->version()) {
            if (auto tree = e.tree.lock()) {
                return tree;
            }
        }
    }
    auto tree = std::make_shared<MeshTree>();
    tree->triangles = mesh->triangles();
    tree->bvh = TriangleBvh(mesh->vertices(), tree->triangles);
    entries.push_back({mesh, mesh->version(), tree});
    return tree;
}
