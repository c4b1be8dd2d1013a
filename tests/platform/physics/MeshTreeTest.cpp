/*
 * Checks how MeshTree::Of shares trees: the same pointer for an unchanged mesh, another once the
 * vertices change, and null for a null mesh. Trees are told apart by pointer and by the distance
 * of one fixed ray, so a moved quad shows up as a new number. Holding the first tree to the end
 * shows that the change leaves it alone.
 */
#include "platform/physics/MeshTree.h"

#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::shared_ptr<Mesh> Quad(float z) {
    auto m = std::make_shared<Mesh>("Nail");
    m->SetVertices({{-0.5f, -0.5f, z}, {0.5f, -0.5f, z}, {-0.5f, 0.5f, z}, {0.5f, 0.5f, z}});
    m->SetTriangles({0, 3, 1, 3, 0, 2});
    return m;
}

// The ray starts at z = -10 and runs through the quad's centre, so a quad at z gives z + 10; -1
// marks a miss.
float HitDistance(const MeshTree& tree) {
    BvhHit hit;
    return tree.bvh.Raycast({0, 0, -10}, {0, 0, 1}, 100.0f, TriangleSides::Both, hit) ? hit.distance
                                                                                      : -1.0f;
}

TEST(MeshTreeTest, OneTreePerMeshVersionWhileItIsHeld) {
    auto mesh = Quad(0.0f);
    auto first = MeshTree::Of(mesh);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MeshTree::Of(mesh), first) << "a second collider of the mesh builds no tree";
    EXPECT_NE(MeshTree::Of(Quad(0.0f)), first) << "an equal but other mesh has its own tree";
    EXPECT_FLOAT_EQ(HitDistance(*first), 10.0f);

    mesh->SetVertices({{-0.5f, -0.5f, 2}, {0.5f, -0.5f, 2}, {-0.5f, 0.5f, 2}, {0.5f, 0.5f, 2}});
    auto moved = MeshTree::Of(mesh);
    EXPECT_NE(moved, first) << "a changed mesh gets a new tree";
    EXPECT_FLOAT_EQ(HitDistance(*moved), 12.0f);
    EXPECT_FLOAT_EQ(HitDistance(*first), 10.0f) << "holders of the old tree keep what they had";

    moved.reset(); // the tree goes with its last holder; the next asker gets a new one
    auto again = MeshTree::Of(mesh);
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(HitDistance(*again), 12.0f);
    EXPECT_EQ(MeshTree::Of(nullptr), nullptr);
}

} // namespace
