#include "platform/physics/Physics.h"

#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// 1 x 1 in the xy plane, facing -z; uv (0, 0) at the bottom-left corner, (1, 1) at the top-right,
// so local (x, y) has uv (x + 0.5, y + 0.5). Triangle 0 is the half below the diagonal y = x.
std::shared_ptr<Mesh> QuadMesh() {
    auto m = std::make_shared<Mesh>("Quad");
    m->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    m->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    m->SetTriangles({0, 3, 1, 3, 0, 2});
    return m;
}

class PhysicsTest : public ::testing::Test {
protected:
    // The collider takes the filter's mesh when it is added, as the runtime's does.
    MeshCollider& Quad(const std::string& name, Vector3 position, int layer = 0,
                       Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform().SetLocalPosition(position);
        go->SetLayer(layer);
        go->AddComponent<MeshFilter>().sharedMesh = QuadMesh();
        return go->AddComponent<MeshCollider>();
    }
    // The name of the object the ray from (x, y, -10) along +z hits first, or "" for none.
    static std::string FirstHit(float x, float y, int layerMask = Physics::DefaultRaycastLayers,
                                float maxDistance = 100.0f) {
        RaycastHit hit;
        if (!Physics::Raycast(Ray({x, y, -10.0f}, Vector3::forward()), hit, maxDistance,
                              layerMask)) {
            return "";
        }
        return hit.gameObject()->name;
    }

    Runtime runtime;
    Scene& scene = runtime.CreateScene("Physics", 0);
};

TEST_F(PhysicsTest, QuadHitGivesPointNormalAndTextureCoordinate) {
    const MeshCollider& quad = Quad("Nail", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({-0.25f, 0.25f, -5.0f}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider.get(), &quad);
    EXPECT_EQ(hit.transform(), &quad.transform());
    ExpectNear(hit.point, {-0.25f, 0.25f, 0});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-5f);
    EXPECT_EQ(hit.triangleIndex, 1);
    // Corners of triangle 1 in order: (0.5, 0.5), (-0.5, -0.5), (-0.5, 0.5).
    ExpectNear(hit.barycentricCoordinate, {0.25f, 0.25f, 0.5f});
}

TEST_F(PhysicsTest, MeshCollidersAreOneSided) {
    Quad("Nail", {0, 0, 0});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0.1f, 0.1f, 5.0f}, {0, 0, -1}), hit)); // from behind
    EXPECT_TRUE(Physics::Raycast(Ray({0.1f, 0.1f, -5.0f}, {0, 0, 1}), hit));
}

TEST_F(PhysicsTest, NearestOfOverlappingCollidersWinsWhateverTheOrder) {
    Quad("Far", {0, 0, 3});
    Quad("Near", {0, 0, 1});
    Quad("Middle", {0, 0, 2});
    EXPECT_EQ(FirstHit(0.1f, 0.2f), "Near");
    const auto all = Physics::RaycastAll(Ray({0.1f, 0.2f, -10.0f}, Vector3::forward()));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject()->name, "Near");
    EXPECT_EQ(all[1].gameObject()->name, "Middle");
    EXPECT_EQ(all[2].gameObject()->name, "Far");
    EXPECT_NEAR(all[2].distance, 13.0f, 1e-4f);
}

TEST_F(PhysicsTest, LayerMaskChoosesWhichLayersCount) {
    Quad("NailLayer8", {0, 0, 1}, 8);
    Quad("FingerLayer12", {0, 0, 2}, 12);
    Quad("IgnoredLayer2", {0, 0, 0}, 2);
    struct Case {
        int mask;
        const char* expected;
    };
    const Case cases[] = {
        {1 << 8, "NailLayer8"},
        {1 << 12, "FingerLayer12"},
        {(1 << 12) | (1 << 3), "FingerLayer12"},
        {0, ""},
        {Physics::DefaultRaycastLayers, "NailLayer8"}, // layer 2 is left out by default
        {Physics::AllLayers, "IgnoredLayer2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstHit(0.0f, 0.1f, c.mask), c.expected) << "mask " << c.mask;
    }
}

TEST_F(PhysicsTest, SwitchedOffCollidersAreIgnored) {
    struct Case {
        const char* what;
        std::function<void(MeshCollider&, GameObject& parent)> switchOff;
    };
    const std::vector<Case> cases = {
        {"collider disabled", [](MeshCollider& c, GameObject&) { c.SetEnabled(false); }},
        {"object inactive", [](MeshCollider& c, GameObject&) { c.gameObject().SetActive(false); }},
        {"parent inactive", [](MeshCollider&, GameObject& parent) { parent.SetActive(false); }},
        {"mesh removed", [](MeshCollider& c, GameObject&) { c.sharedMesh = nullptr; }},
        {"collider destroyed", [](MeshCollider& c, GameObject&) { Object::DestroyImmediate(&c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = GameObject::Create("Hand");
        MeshCollider& nail = Quad("Nail", {0, 0, 1}, 0, &parent->transform());
        Quad("Behind", {0, 0, 5});
        ASSERT_EQ(FirstHit(0, 0), "Nail");
        c.switchOff(nail, *parent);
        EXPECT_EQ(FirstHit(0, 0), "Behind");
        Object::DestroyImmediate(parent);
        Object::DestroyImmediate(GameObject::Find("Behind"));
    }
}

TEST_F(PhysicsTest, MaxDistanceIsMeasuredFromTheOriginInWorldUnits) {
    // The parent's scale makes local and world lengths differ by a factor of 4.
    GameObject* scaled = GameObject::Create("Scaled");
    scaled->transform().SetLocalScale({4, 4, 4});
    Quad("Nail", {0, 0, 1}, 0, &scaled->transform()); // world z = 4, 14 from the origin
    EXPECT_EQ(FirstHit(0, 0, Physics::AllLayers, 13.99f), "");
    EXPECT_EQ(FirstHit(0, 0, Physics::AllLayers, 14.0f), "Nail");
    EXPECT_EQ(FirstHit(0, 0, Physics::AllLayers, -1.0f), "");
}

TEST_F(PhysicsTest, ScaledAndRotatedColliderHitsInWorldTerms) {
    GameObject* parent = GameObject::Create("Rig");
    parent->transform().SetLocalScale({2.0f, 0.5f, 3.0f});
    MeshCollider& quad = Quad("Nail", {1, 2, 3}, 0, &parent->transform());
    quad.transform().SetLocalRotation(Quaternion::Euler(20, 30, 10));
    const Transform& t = quad.transform();
    const Vector3 target = t.TransformPoint({0.2f, -0.3f, 0}); // uv (0.7, 0.2)
    const Vector3 facing = t.rotation() * Vector3::back();     // roughly the side the quad faces
    RaycastHit hit;
    // A slanted approach from 7 world units away.
    const Vector3 approach = (facing + t.right() * 0.3f).normalized();
    ASSERT_TRUE(Physics::Raycast(target + approach * 7.0f, -approach, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
    ExpectNear(hit.point, target, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.x, 0.7f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.2f, 1e-5f);
    // The parent's non-uniform scale skews the rotated quad: its normal is the inverse
    // transpose of the world matrix (S R) applied to -z, i.e. S^-1 R (0, 0, -1).
    ExpectNear(hit.normal, Vector3::Scale(facing, {1 / 2.0f, 1 / 0.5f, 1 / 3.0f}).normalized(),
               1e-5f);
}

TEST_F(PhysicsTest, NormalOfASlantedFaceFollowsNonUniformScale) {
    // One triangle in the plane z = x, facing (-1, 0, 1); stretched 2x along x the plane becomes
    // z = x / 2, whose normal is (-0.5, 0, 1) normalised, not the stretched (-2, 0, 1).
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, -1, 0}, {0, 1, 0}, {1, 0, 1}});
    mesh->SetTriangles({0, 2, 1});
    GameObject* go = GameObject::Create("Slope");
    go->transform().SetLocalScale({2, 1, 1});
    go->AddComponent<MeshCollider>().sharedMesh = mesh;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.5f, 0, 5}, {0, 0, -1}), hit));
    ExpectNear(hit.normal, Vector3(-0.5f, 0, 1).normalized());
    ExpectNear(hit.point, {0.5f, 0, 0.25f});
}

TEST_F(PhysicsTest, MirroredColliderKeepsItsVisibleSide) {
    MeshCollider& quad = Quad("Mirrored", {0, 0, 0});
    quad.transform().SetLocalScale({-1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.25f, 0.25f, -5}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-5f); // local x = -0.25
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_FALSE(Physics::Raycast(Ray({0.25f, 0.25f, 5}, {0, 0, -1}), hit));
}

TEST_F(PhysicsTest, ChangedMeshIsSeenByTheNextRay) {
    MeshCollider& quad = Quad("Nail", {0, 0, 0});
    EXPECT_EQ(FirstHit(2.0f, 0), "");
    std::vector<Vector3> wide = quad.sharedMesh->vertices();
    for (Vector3& v : wide) {
        v.x *= 10.0f;
    }
    quad.sharedMesh->SetVertices(wide); // same mesh, new version
    EXPECT_EQ(FirstHit(2.0f, 0), "Nail");
    auto moved = QuadMesh();
    quad.sharedMesh = moved; // another mesh
    EXPECT_EQ(FirstHit(2.0f, 0), "");
}

TEST_F(PhysicsTest, BoxColliderHitsTheFaceItEnters) {
    GameObject* go = GameObject::Create("Box");
    go->transform().SetPosition({0, 0, 5});
    go->transform().SetLocalScale({2, 2, 2});
    BoxCollider& box = go->AddComponent<BoxCollider>();
    box.center = {0, 0, 0.5f}; // world centre (0, 0, 6), half size 1
    struct Case {
        const char* what;
        Vector3 origin;
        Vector3 direction;
        bool hits;
        Vector3 point;
        Vector3 normal;
    };
    const Case cases[] = {
        {"front face", {0.5f, -0.5f, 0}, {0, 0, 1}, true, {0.5f, -0.5f, 5}, {0, 0, -1}},
        {"side face", {4, 0.2f, 6.3f}, {-1, 0, 0}, true, {1, 0.2f, 6.3f}, {1, 0, 0}},
        {"top face, slanted", {0, 3, 4}, {0, -1, 1}, true, {0, 1, 6}, {0, 1, 0}},
        {"beside the box", {1.5f, 0, 0}, {0, 0, 1}, false, {}, {}},
        {"pointing away", {0, 0, 0}, {0, 0, -1}, false, {}, {}},
        {"starting inside", {0, 0, 6}, {0, 0, 1}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast(c.origin, c.direction, hit), c.hits);
        if (c.hits) {
            ExpectNear(hit.point, c.point, 1e-5f);
            ExpectNear(hit.normal, c.normal);
            EXPECT_NEAR(hit.distance, Vector3::Distance(c.origin, c.point), 1e-5f);
            EXPECT_EQ(hit.textureCoord, Vector2::zero());
            EXPECT_EQ(hit.triangleIndex, -1);
        }
    }
}

TEST_F(PhysicsTest, ScreenPointThroughTheCameraPaintsTheExpectedTexel) {
    Screen::SetSize(1280, 720);
    GameObject* camObject = GameObject::Create("Painting Camera");
    camObject->transform().SetPosition({0, 0, -10});
    const Camera& camera = camObject->AddComponent<Camera>();
    MeshCollider& nail = Quad("Nail", {0, 0, 0}, 8);
    nail.transform().SetLocalScale({4, 4, 1});
    // uv (0.25, 0.75) is world (-1, 1, 0); 10 units in front of a 60-degree camera that point is
    // 1 / (10 tan 30) of the half height above the centre, and 1 / (10 tan 30 * 16/9) of the
    // half width left of it.
    const double halfHeight = 10.0 * std::tan(30.0 * 3.14159265358979 / 180.0);
    const float x = static_cast<float>(640.0 - 640.0 / (halfHeight * 16.0 / 9.0));
    const float y = static_cast<float>(360.0 + 360.0 / halfHeight);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera.ScreenPointToRay({x, y, 0}), hit, 500.0f, 1 << 8));
    EXPECT_EQ(hit.gameObject()->name, "Nail");
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
    // The ray starts on the near plane, so the distance is 10 minus a bit.
    const float nearOffset = Vector3::Distance(camera.ScreenPointToRay({x, y, 0}).origin,
                                               camObject->transform().position());
    EXPECT_NEAR(hit.distance + nearOffset, Vector3::Distance({0, 0, -10}, {-1, 1, 0}), 1e-4f);
}

} // namespace
