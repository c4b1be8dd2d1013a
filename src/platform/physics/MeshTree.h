#pragma once

#include "platform/physics/TriangleBvh.h"

#include <cstdint>
#include <memory>
#include <vector>

class Mesh;

// A mesh's triangles as a collider queries them: every sub-mesh's indices in one list, and the
// BVH over them, for one version of the mesh.
//
// Colliders that share a mesh share its tree: the hand's five fingers carry the same eleven nail
// shapes, and building a tree per collider made most of a scene load's physics time. The trees
// are held only by the colliders using them; MeshTree::Of keeps weak links, so a tree goes with
// its last collider and a mesh that changes gets a new one.
struct MeshTree {
    std::vector<int> triangles; // three vertex indices per triangle, as the tree numbers them
    TriangleBvh bvh;

    // The tree of the mesh's current version, shared with every other holder of that version.
    static std::shared_ptr<const MeshTree> Of(const std::shared_ptr<const Mesh>& mesh);
};
