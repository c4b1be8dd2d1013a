/*
 * Checks that instantiating an object copies its mesh, material and collider references rather
 * than the assets behind them, and that physics sees the copy. One quad goes to the filter and a
 * second, equal one to the collider, so comparing pointers tells them apart. A ray then confirms
 * that the copied collider is live at its new position.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::shared_ptr<Mesh> Quad() {
    auto m = std::make_shared<Mesh>("Nail");
    m->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    m->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    m->SetTriangles({0, 3, 1, 3, 0, 2});
    return m;
}

TEST(MeshColliderTest, InstantiateSharesMeshMaterialsAndColliderMesh) {
    Runtime runtime;
    runtime.CreateScene("Nails", 0);
    GameObject* nail = GameObject::Create("Nail");
    auto mesh = Quad();
    auto base = std::make_shared<Material>("Nail");
    auto polish = std::make_shared<Material>("Polish");
    nail->AddComponent<MeshFilter>().sharedMesh = mesh;
    nail->AddComponent<MeshRenderer>().materials = {base, polish};
    auto colliderMesh = Quad(); // the collider may use another mesh than the filter
    nail->AddComponent<MeshCollider>().sharedMesh = colliderMesh;

    GameObject* copy = Object::Instantiate(*nail, Vector3(5, 0, 0), Quaternion::identity());
    // Fatal, because the checks below dereference the copy.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, mesh);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->materials,
              (std::vector<std::shared_ptr<Material>>{base, polish}));
    EXPECT_EQ(copy->GetComponent<MeshCollider>()->sharedMesh, colliderMesh)
        << "the copy's collider keeps its own mesh, not the filter's";

    RaycastHit hit;
    // The copy spans x from 4.5 to 5.5, so the ray at 5.25 misses the original at the origin;
    // local x = 0.25 gives u = 0.25 + 0.5 = 0.75.
    ASSERT_TRUE(Physics::Raycast(Ray({5.25f, 0.25f, -5.0f}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider.get(), copy->GetComponent<MeshCollider>());
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-5f);
}

} // namespace
