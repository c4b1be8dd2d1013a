#include "platform/io/File.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFile.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRings = 100;
constexpr int kAround = 200; // 20 000 vertices
constexpr int kBones = 17;   // as many as the hand has

// A tube along +y, one unit per bone, every vertex shared between the two nearest bones: a
// finger's worth of blending over a hand's worth of vertices.
std::shared_ptr<Mesh> Tube() {
    auto mesh = std::make_shared<Mesh>("Tube");
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<BoneWeight> weights;
    for (int r = 0; r < kRings; ++r) {
        const float y = static_cast<float>(r) * (kBones - 1) / (kRings - 1);
        const int bone = std::min(static_cast<int>(y), kBones - 2);
        const float t = y - static_cast<float>(bone);
        for (int a = 0; a < kAround; ++a) {
            const float angle = 6.2831853f * static_cast<float>(a) / kAround;
            const Vector3 n(std::cos(angle), 0, std::sin(angle));
            vertices.push_back(n * 0.3f + Vector3(0, y, 0));
            normals.push_back(n);
            tangents.push_back({0, 1, 0, 1});
            weights.push_back({{bone, bone + 1, 0, 0}, {1 - t, t, 0, 0}});
        }
    }
    std::vector<int> triangles;
    for (int r = 0; r + 1 < kRings; ++r) {
        for (int a = 0; a < kAround; ++a) {
            const int i = r * kAround + a, j = r * kAround + (a + 1) % kAround;
            triangles.insert(triangles.end(), {i, j, j + kAround, i, j + kAround, i + kAround});
        }
    }
    std::vector<Matrix4x4> bindposes;
    std::vector<std::string> names;
    for (int b = 0; b < kBones; ++b) {
        bindposes.push_back(Matrix4x4::Translate({0, -static_cast<float>(b), 0}));
        names.push_back("Bone" + std::to_string(b));
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTangents(std::move(tangents));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetSkin(std::move(weights), std::move(bindposes), std::move(names));
    return mesh;
}

// The tube's renderer with a chain of bones, each one unit above the last.
struct Rig {
    Runtime runtime;
    SkinnedMeshRenderer* renderer = nullptr;
    std::vector<Transform*> bones;

    explicit Rig(std::shared_ptr<Mesh> mesh) {
        runtime.CreateScene("Bench", 0);
        GameObject* skin = GameObject::Create("Skin");
        Transform* parent = &skin->transform();
        for (int b = 0; b < kBones; ++b) {
            GameObject* bone = GameObject::Create("Bone" + std::to_string(b), parent);
            bone->transform().SetLocalPosition({0, b == 0 ? 0.0f : 1.0f, 0});
            bones.push_back(&bone->transform());
            parent = &bone->transform();
        }
        renderer = &skin->AddComponent<SkinnedMeshRenderer>();
        renderer->sharedMesh = std::move(mesh);
        renderer->rootBone = bones.front();
    }

    void Pose(float degrees) {
        for (Transform* bone : bones) {
            bone->SetLocalEulerAngles({degrees, 0, 0});
        }
    }
};

// Every frame a new pose: the whole mesh is skinned again.
void BM_SkinTube20k(benchmark::State& state) {
    Rig rig(Tube());
    int frame = 0;
    for (auto _ : state) {
        rig.Pose(5.0f + static_cast<float>(frame++ % 2));
        benchmark::DoNotOptimize(rig.renderer->GetSkinnedMesh().get());
    }
    state.counters["vertices"] = kRings * kAround;
}
BENCHMARK(BM_SkinTube20k)->Unit(benchmark::kMicrosecond);

// The pose did not change: only the bones' matrices are compared.
void BM_UnchangedPose(benchmark::State& state) {
    Rig rig(Tube());
    rig.Pose(5.0f);
    rig.renderer->GetSkinnedMesh();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rig.renderer->GetSkinnedMesh().get());
    }
}
BENCHMARK(BM_UnchangedPose)->Unit(benchmark::kMicrosecond);

// The generated hand (when the build has generated it) with its index finger bending.
void BM_SkinGeneratedHand(benchmark::State& state) {
    const auto bytes = File::ReadAllBytes(std::string(NA_GENERATED_DIR) +
                                          "/Resources/Models/Hand/femaleHand.mesh");
    std::shared_ptr<Mesh> mesh = bytes ? DecodeMesh(*bytes) : nullptr;
    if (mesh == nullptr || !mesh->hasSkin()) {
        state.SkipWithError("the hand mesh has not been generated");
        return;
    }
    Runtime runtime;
    runtime.CreateScene("Bench", 0);
    GameObject* skin = GameObject::Create("femaleHand");
    // Every bone straight under the renderer, near its joint, all turning each frame: the
    // timing of a real pose change, not a real pose.
    std::vector<Transform*> bones;
    for (int b = 0; b < mesh->boneCount(); ++b) {
        GameObject* bone =
            GameObject::Create(mesh->boneNames()[static_cast<std::size_t>(b)], &skin->transform());
        const Matrix4x4 at = mesh->bindposes()[static_cast<std::size_t>(b)].inverse();
        bone->transform().SetLocalPosition(at.GetColumn(3).xyz());
        bones.push_back(&bone->transform());
    }
    auto& renderer = skin->AddComponent<SkinnedMeshRenderer>();
    renderer.sharedMesh = mesh;
    int frame = 0;
    for (auto _ : state) {
        const float degrees = 20.0f + static_cast<float>(frame++ % 2);
        for (Transform* bone : bones) {
            bone->SetLocalEulerAngles({degrees, 0, 0});
        }
        benchmark::DoNotOptimize(renderer.GetSkinnedMesh().get());
    }
    state.counters["vertices"] = mesh->vertexCount();
}
BENCHMARK(BM_SkinGeneratedHand)->Unit(benchmark::kMicrosecond);

} // namespace
