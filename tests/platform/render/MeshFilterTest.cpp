/*
 * Checks that MeshFilter::mesh() replaces the shared mesh with a private copy on first use, keeps
 * returning that copy, and makes an empty mesh when none is assigned.
 */
#include "platform/render/MeshFilter.h"

#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MeshFilterTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the runtime must stay ahead of the scene
    // made through it, and the scene ahead of the object.
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Filters", 0);
    MeshFilter& filter = GameObject::Create("Bottle")->AddComponent<MeshFilter>();
};

TEST_F(MeshFilterTest, MeshIsAnOwnCopyOfTheSharedMesh) {
    auto shared = std::make_shared<Mesh>("Bottle");
    shared->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    filter.sharedMesh = shared;

    const auto own = filter.mesh();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name, "Bottle Instance");
    EXPECT_EQ(own->vertexCount(), 3);
    EXPECT_EQ(filter.mesh(), own);
    EXPECT_EQ(filter.sharedMesh, own);
    own->SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}});
    EXPECT_EQ(shared->vertices()[1], Vector3(0, 1, 0));
}

TEST_F(MeshFilterTest, WithoutAMeshAnEmptyOneIsMade) {
    const auto made = filter.mesh();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->vertexCount(), 0);
    EXPECT_EQ(filter.sharedMesh, made);
}

} // namespace
