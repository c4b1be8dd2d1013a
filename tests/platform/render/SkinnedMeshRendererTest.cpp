/*
 * Checks that a skinned mesh follows its bones: the vertices are posed in the renderer's own
 * space, the result is reused until a bone moves relative to it, and the shared mesh stays as it
 * was. The fixture builds a rig of two bones, and Strip makes a mesh whose weights are simple
 * enough to work out the posed points by hand. Bind poses are taken from the bones' current
 * places, so a test has to make the mesh before it bends a joint. Other tests cover missing bones,
 * cloning and loading from a scene file.
 */
#include "SceneRenderSupport.h"

#include "platform/io/Application.h"
#include "platform/log/Debug.h"
#include "platform/render/NullDevice.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneFileReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void ExpectPointNear(Vector3 actual, Vector3 expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// A strip one unit wide along +y, rows at y = 0, 0.5, 1, 1.5, 2 (two vertices each, x = -0.5
// and 0.5), facing -z. Rows up to y = 1 follow bone 0, the row at 1.5 both bones equally, the
// tip row bone 1.
std::shared_ptr<Mesh> Strip(std::vector<std::string> boneNames, std::vector<Matrix4x4> bindposes) {
    auto mesh = std::make_shared<Mesh>("Strip");
    std::vector<Vector3> vertices;
    std::vector<BoneWeight> weights;
    for (int row = 0; row < 5; ++row) {
        const float y = 0.5f * static_cast<float>(row);
        // The vertex at x = -0.5 goes in first, so a row's vertices have the indices 2 * row and 2
        // * row + 1. Row() and the fixed indices in the tests rely on this: 6 is in the row at y =
        // 1.5, 8 in the tip row.
        for (float x : {-0.5f, 0.5f}) {
            vertices.push_back({x, y, 0});
            if (row <= 2) {
                weights.push_back({{0, 0, 0, 0}, {1, 0, 0, 0}});
            } else if (row == 3) {
                // The first four numbers are bone indices and the second four their weights;
                // unused slots have weight 0.
                weights.push_back({{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}});
            } else {
                weights.push_back({{1, 0, 0, 0}, {1, 0, 0, 0}});
            }
        }
    }
    const std::size_t n = vertices.size();
    mesh->SetVertices(vertices);
    mesh->SetNormals(std::vector<Vector3>(n, {0, 0, -1}));
    mesh->SetUV(std::vector<Vector2>(n, {0, 0}));
    mesh->SetTangents(std::vector<Vector4>(n, {1, 0, 0, -1}));
    std::vector<int> triangles;
    for (int row = 0; row < 4; ++row) {
        const int a = 2 * row;
        // Two triangles for each gap between rows: for row 0 they are 0, 2, 3 and 0, 3, 1,
        // clockwise when seen from -z, the side the normals point to.
        triangles.insert(triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    mesh->SetTriangles(triangles);
    mesh->SetSkin(weights, std::move(bindposes), std::move(boneNames));
    return mesh;
}

// side is 0 for x = -0.5 and 1 for x = 0.5.
Vector3 Row(const Mesh& mesh, int row, int side) {
    return mesh.vertices()[static_cast<std::size_t>(2 * row + side)];
}

class SkinnedMeshRendererTest : public ::testing::Test, public SceneFixture {
protected:
    SkinnedMeshRendererTest() {
        renderer.Install(runtime);
        // A half height of 10 keeps the rig in view wherever the tests put it, so culling does not
        // remove the draw they look for.
        MakeCamera("Camera", 0).orthographicSize = 10;
        // The rig sits somewhere in the world, turned and scaled: skinning works in the
        // renderer's own space, so none of this may show in the results.
        rig->transform().SetPosition({0.5f, -1, 3});
        rig->transform().SetEulerAngles({10, 20, 30});
        rig->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
        skinObject->transform().SetLocalPosition({0.25f, 0, 0});
        skinObject->transform().SetLocalEulerAngles({0, 45, 0});
        // Puts the joint at y = 1 in bone A's space, level with the strip's middle row.
        boneB->transform().SetLocalPosition({0, 1, 0});
        skin.rootBone = &boneA->transform();
        skin.SetSharedMaterial(Colored("UnlitColor", Color::white(), 2000, "skin"));
    }

    // Bind poses taken from where the bones are now.
    std::vector<Matrix4x4> BindposesFromBones() const {
        // A bone's matrix in the renderer's space is toSkin * bone-to-world, and its inverse takes
        // a rest vertex into the bone's space. The pose held at the time of the call becomes the
        // rest pose, so bending a bone first would make the bend part of it.
        const Matrix4x4 toSkin = skinObject->transform().worldToLocalMatrix();
        return {(toSkin * boneA->transform().localToWorldMatrix()).inverse(),
                (toSkin * boneB->transform().localToWorldMatrix()).inverse()};
    }

    NullDevice device;
    SceneRenderer renderer{device};
    // The order of these members matters: each object is created under one declared above it, and
    // the renderer is added to skinObject last. The fixture base is complete by then, so the scene
    // exists.
    GameObject* rig = GameObject::Create("Rig");
    GameObject* skinObject = GameObject::Create("Skin", &rig->transform());
    GameObject* boneA = GameObject::Create("BoneA", &skinObject->transform());
    GameObject* boneB = GameObject::Create("BoneB", &boneA->transform());
    SkinnedMeshRenderer& skin = skinObject->AddComponent<SkinnedMeshRenderer>();
};

} // namespace

TEST_F(SkinnedMeshRendererTest, AtTheBindPoseTheMeshIsDrawnAsItIs) {
    // Bones turned every which way, bind poses computed through world matrices: the skin
    // matrices come out identity only up to rounding.
    boneA->transform().SetLocalPosition({0.3f, -0.2f, 0.1f});
    boneA->transform().SetLocalEulerAngles({15, 30, 45});
    boneB->transform().SetLocalEulerAngles({-20, 5, 70});
    skin.sharedMesh = Strip({"BoneA", "BoneB"}, BindposesFromBones());

    runtime.Step();

    const auto draws = device.draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].materialName, "skin");
    EXPECT_EQ(draws[0].localToWorld, skinObject->transform().localToWorldMatrix());
    const auto drawn = skin.GetSkinnedMesh();
    EXPECT_EQ(draws[0].mesh, drawn.get());
    // Compared exactly and not within a tolerance: the rounding left in the skin matrices must not
    // reach the drawn vertices, normals or tangents.
    EXPECT_EQ(drawn->vertices(), skin.sharedMesh->vertices());
    EXPECT_EQ(drawn->normals(), skin.sharedMesh->normals());
    EXPECT_EQ(drawn->tangents(), skin.sharedMesh->tangents());

    rig->transform().SetPosition({-4, 2, 1}); // moving the whole rig changes nothing
    runtime.Step();
    EXPECT_EQ(skin.GetSkinnedMesh()->vertices(), skin.sharedMesh->vertices());
}

TEST_F(SkinnedMeshRendererTest, BendingAJointTurnsItsVerticesAndBlendsTheMiddle) {
    skin.sharedMesh = Strip({"BoneA", "BoneB"}, BindposesFromBones());
    // A copy, so that a change made in place to the shared mesh would show up in the comparison
    // below.
    const std::vector<Vector3> rest = skin.sharedMesh->vertices();
    // +90 about x takes the strip's +y to +z about the joint at y = 1.
    boneB->transform().SetLocalEulerAngles({90, 0, 0});

    runtime.Step();

    const auto posed = skin.GetSkinnedMesh();
    ASSERT_NE(posed, skin.sharedMesh);
    EXPECT_EQ(device.draws().at(0).mesh, posed.get());
    EXPECT_EQ(posed->GetTriangles(0), skin.sharedMesh->GetTriangles(0));
    EXPECT_EQ(skin.sharedMesh->vertices(), rest) << "the shared mesh is never changed";
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const float x = side == 0 ? -0.5f : 0.5f;
        for (int row = 0; row <= 2; ++row) {
            ExpectPointNear(Row(*posed, row, side), Row(*skin.sharedMesh, row, side));
        }
        // Halfway between (x, 1.5, 0) and where bone B alone takes it, (x, 1, 0.5).
        ExpectPointNear(Row(*posed, 3, side), {x, 1.25f, 0.25f});
        // The tip (x, 2, 0) is 1 above the joint; the turn makes that 1 along +z, which gives (x,
        // 1, 1).
        ExpectPointNear(Row(*posed, 4, side), {x, 1, 1});
    }
    const float h = std::sqrt(0.5f);
    ExpectPointNear(posed->normals()[0], {0, 0, -1});
    // The turn takes the normal (0, 0, -1) to (0, 1, 0). Equal weights average the two to (0, 0.5,
    // -0.5), and scaling that to length 1 gives (0, h, -h).
    ExpectPointNear(posed->normals()[6], {0, h, -h});
    ExpectPointNear(posed->normals()[8], {0, 1, 0});
    // The tangent lies along x, the axis of the turn, so it keeps its direction.
    ExpectPointNear(posed->tangents()[8].xyz(), {1, 0, 0});
    EXPECT_EQ(posed->tangents()[8].w, -1.0f) << "handedness is kept";
    // The bounds must be those of the posed vertices: the highest point is now the blended row at
    // y = 1.25, since the tip has come down to y = 1, and the tip sets z = 1. The rest pose would
    // give y = 2 and z = 0.
    ExpectPointNear(posed->bounds().max(), {0.5f, 1.25f, 1});
}

TEST_F(SkinnedMeshRendererTest, SkinsAgainOnlyWhenABoneMovesRelativeToTheRenderer) {
    skin.sharedMesh = Strip({"BoneA", "BoneB"}, BindposesFromBones());
    boneB->transform().SetLocalEulerAngles({30, 0, 0});
    const auto first = skin.GetSkinnedMesh();
    const auto version = first->version();

    EXPECT_EQ(skin.GetSkinnedMesh()->version(), version);
    rig->transform().SetEulerAngles({0, 90, 0});
    // Both bones are below skinObject, so turning the rig or scaling this object changes their
    // world matrices but not their place relative to the renderer, and the version must stay the
    // same.
    skinObject->transform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(skin.GetSkinnedMesh()->version(), version);

    boneB->transform().SetLocalEulerAngles({60, 0, 0});
    const auto second = skin.GetSkinnedMesh();
    EXPECT_EQ(second, first) << "the renderer keeps one mesh of its own";
    EXPECT_NE(second->version(), version);
    // At 60 degrees the tip's distance of 1 from the joint splits into cos 60° = 0.5 along y,
    // added to the joint's 1, and sin 60° = sqrt(0.75) = 0.866 along z.
    ExpectPointNear(Row(*second, 4, 1), {0.5f, 1 + 0.5f, std::sqrt(0.75f)});

    boneB->transform().SetLocalEulerAngles({0, 0, 0});
    // With both bones back at rest there is nothing to deform, and the shared mesh itself is
    // handed out instead of the renderer's own.
    EXPECT_EQ(skin.GetSkinnedMesh(), skin.sharedMesh);
}

TEST_F(SkinnedMeshRendererTest, AMissingBoneWarnsOnceAndStaysAtItsBindPose) {
    LogCapture cap;
    // The second bind pose is still BoneB's, but the name it is looked up by matches no object.
    skin.sharedMesh = Strip({"BoneA", "Ghost"}, BindposesFromBones());
    boneA->transform().SetLocalEulerAngles({0, 0, 90});

    // More than one frame, so that a warning repeated on each frame would be counted below.
    for (int frame = 0; frame < 3; ++frame) {
        runtime.Step();
    }

    const std::string warning =
        "SkinnedMeshRenderer 'Skin': no bone 'Ghost' under 'BoneA'; it stays at its bind pose.";
    const auto warnings = cap.Messages(LogType::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), warning), 1);
    ASSERT_EQ(skin.bones().size(), 2u);
    EXPECT_EQ(skin.bones()[0], &boneA->transform());
    // The missing bone keeps its slot as null, so the indices in the weights still fit the list.
    EXPECT_EQ(skin.bones()[1], nullptr);
    const auto posed = skin.GetSkinnedMesh();
    ExpectPointNear(Row(*posed, 2, 1), {-1, 0.5f, 0}); // bone A turned (0.5, 1) a quarter round
    ExpectPointNear(Row(*posed, 4, 1), {0.5f, 2, 0});  // the ghost's vertex did not move

    // A new mesh looks its bones up again.
    cap.Clear();
    // This time the first name is the unknown one and BoneB exists. Comparing the complete list of
    // warnings also shows that BoneB gave none and that the second step did not repeat the
    // message.
    skin.sharedMesh = Strip({"Phantom", "BoneB"}, BindposesFromBones());
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(cap.Messages(LogType::Warning),
              std::vector<std::string>{"SkinnedMeshRenderer 'Skin': no bone 'Phantom' under "
                                       "'BoneA'; it stays at its bind pose."});
}

TEST_F(SkinnedMeshRendererTest, WithoutARootBoneTheBonesAreFoundUnderItsOwnObject) {
    skin.sharedMesh = Strip({"BoneA", "BoneB"}, BindposesFromBones());
    // The search then starts at skinObject and has to go deeper than its children: BoneB is a
    // child of BoneA.
    skin.rootBone = nullptr;
    ASSERT_EQ(skin.bones().size(), 2u);
    EXPECT_EQ(skin.bones()[1], &boneB->transform());

    // A rigid mesh is drawn as it is.
    skin.sharedMesh = MakeQuad({0, 0, 0}, 1);
    EXPECT_TRUE(skin.bones().empty());
    EXPECT_EQ(skin.GetSkinnedMesh(), skin.sharedMesh);
}

TEST_F(SkinnedMeshRendererTest, IsARendererByItsRegisteredNameAndClonesWithItsRig) {
    RegisterRenderComponents();
    GameObject* other = GameObject::Create("Other");
    Component* added = other->AddComponent("SkinnedMeshRenderer");
    ASSERT_NE(dynamic_cast<SkinnedMeshRenderer*>(added), nullptr);
    // Looking it up by the base class must find the same component that was added by name.
    EXPECT_EQ(other->GetComponent<Renderer>(), added);

    skin.sharedMesh = Strip({"BoneA", "BoneB"}, BindposesFromBones());
    EXPECT_EQ(skin.material()->name, "skin (Instance)");
    // The copy takes in the whole rig, so rootBone has to point at the copied BoneA and not at the
    // original, while the mesh stays shared between the two renderers.
    GameObject* copy = Object::Instantiate(*rig);
    auto* copied = copy->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(copied, nullptr);
    Transform* copiedBoneB = copy->transform().Find("Skin/BoneA/BoneB");
    ASSERT_NE(copiedBoneB, nullptr);
    EXPECT_EQ(copied->rootBone, copy->transform().Find("Skin/BoneA"));
    EXPECT_EQ(copied->sharedMesh, skin.sharedMesh);

    copiedBoneB->SetLocalEulerAngles({90, 0, 0});
    // The same bend as in the joint test, now for the vertex at x = -0.5: (-0.5, 2, 0) goes to
    // (-0.5, 1, 1).
    ExpectPointNear(Row(*copied->GetSkinnedMesh(), 4, 0), {-0.5f, 1, 1});
    EXPECT_EQ(skin.GetSkinnedMesh(), skin.sharedMesh) << "the original's bones did not move";
}

TEST_F(SkinnedMeshRendererTest, ReadsItsFieldsFromASceneFile) {
    RegisterRenderComponents();
    Application::SetAssetsPath(NA_ASSET_DIR);
    // Wrist_R comes after the component that refers to it, so the reference can be filled in only
    // once the later object exists.
    const std::string text = R"(<scene name="S">
  <object name="3DHand">
    <object name="femaleHand">
      <SkinnedMeshRenderer sharedMesh="Builtin/Quad" sortingOrder="2">
        <materials><item>Material/DevScene/CubePink</item></materials>
        <rootBone ref="/3DHand/femaleHand/Wrist_R"/>
      </SkinnedMeshRenderer>
      <object name="Wrist_R"/>
    </object>
  </object>
</scene>)";
    std::vector<SceneFileError> errors;
    const bool loaded = SceneFileReader::LoadText(text, "hand.xml", scene, &errors);
    // The path is static state, so it is reset before the assertion below: a failing ASSERT
    // returns from the test at once and would skip a reset placed after it.
    Application::SetAssetsPath("");
    ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors[0].reason);
    const auto* read = GameObject::Find("femaleHand")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->rootBone, &GameObject::Find("Wrist_R")->transform());
    ASSERT_NE(read->sharedMesh, nullptr);
    EXPECT_EQ(read->sharedMesh->vertexCount(), 4);
    ASSERT_EQ(read->materials.size(), 1u);
    EXPECT_EQ(read->sortingOrder, 2);
}
