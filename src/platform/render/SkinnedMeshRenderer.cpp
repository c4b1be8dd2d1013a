#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/log/Debug.h"
#include "platform/math/Bounds.h"
#include "platform/render/Mesh.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace {

// Four floats in one register (a GCC and Clang vector extension): the skinning loop blends and
// transforms four numbers per operation.
using Float4 = float __attribute__((vector_size(16)));

// A skin matrix as four columns; lane 3 (the bottom row) is never used.
struct Affine {
    Float4 column[4];
};

Affine ToAffine(const Matrix4x4& m) {
    Affine a{};
    for (int c = 0; c < 4; ++c) {
        a.column[c] = Float4{m.m[4 * c], m.m[4 * c + 1], m.m[4 * c + 2], m.m[4 * c + 3]};
    }
    return a;
}

// A skin matrix that only turns and moves: directions keep their length under it.
bool IsRigid(const Affine& m) {
    constexpr float kTolerance = 1e-5f;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            const Float4 product = m.column[a] * m.column[b];
            const float dot = product[0] + product[1] + product[2];
            if (std::fabs(dot - (a == b ? 1.0f : 0.0f)) > kTolerance) {
                return false;
            }
        }
    }
    return true;
}

bool OnOneBone(const BoneWeight& weight) {
    return weight.weight[1] == 0.0f && weight.weight[2] == 0.0f && weight.weight[3] == 0.0f;
}

// The weighted sum of the vertex's bone matrices, weights normalised to sum 1.
Affine Blend(const BoneWeight& weight, const std::vector<Affine>& skin) {
    Affine sum{};
    float total = 0.0f;
    for (std::size_t i = 0; i < weight.weight.size(); ++i) {
        const float w = weight.weight[i];
        if (w > 0.0f) {
            const Affine& m = skin[static_cast<std::size_t>(weight.boneIndex[i])];
            for (int c = 0; c < 4; ++c) {
                sum.column[c] += m.column[c] * w;
            }
            total += w;
        }
    }
    if (total != 1.0f) {
        const float scale = 1.0f / total;
        for (Float4& column : sum.column) {
            column *= scale;
        }
    }
    return sum;
}

inline Float4 MovePoint(const Affine& m, Vector3 p) {
    return m.column[0] * p.x + m.column[1] * p.y + m.column[2] * p.z + m.column[3];
}

inline Vector3 TurnDirection(const Affine& m, Vector3 v) {
    const Float4 r = m.column[0] * v.x + m.column[1] * v.y + m.column[2] * v.z;
    return {r[0], r[1], r[2]};
}

inline Vector3 Unit(Vector3 v) {
    const float length2 = v.x * v.x + v.y * v.y + v.z * v.z;
    return length2 > 0.0f ? v * (1.0f / std::sqrt(length2)) : v;
}

// Bones this close to their bind pose draw the mesh as it is: float noise in the hierarchy's
// matrices never makes a resting mesh drift or costs a skinning pass.
bool NearIdentity(const Matrix4x4& m) {
    constexpr float kTolerance = 1e-5f;
    const Matrix4x4 id = Matrix4x4::identity();
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(m.m[i] - id.m[i]) > kTolerance) {
            return false;
        }
    }
    return true;
}

Matrix4x4 LocalMatrix(const Transform& t) {
    return Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
}

// bone's matrix in space's coordinates. Bones under space chain their local matrices, so moving
// the whole object leaves the result bit for bit the same (and the mesh is not skinned again).
Matrix4x4 PoseRelativeTo(const Transform& bone, const Transform& space) {
    if (&bone == &space) {
        return Matrix4x4::identity();
    }
    Matrix4x4 pose = LocalMatrix(bone);
    for (const Transform* t = bone.parent(); t != nullptr; t = t->parent()) {
        if (t == &space) {
            return pose;
        }
        pose = LocalMatrix(*t) * pose;
    }
    return space.worldToLocalMatrix() * bone.localToWorldMatrix();
}

} // namespace

bool SkinVertices(const Mesh& source, std::span<const Matrix4x4> skinMatrices,
                  SkinnedVertices& out) {
    const auto& weights = source.boneWeights();
    const auto& positions = source.vertices();
    const auto& normals = source.normals();
    const auto& tangents = source.tangents();
    if (weights.size() != positions.size() ||
        source.boneCount() != static_cast<int>(skinMatrices.size())) {
        return false;
    }
    std::vector<Affine> skin;
    std::vector<char> rigid;
    skin.reserve(skinMatrices.size());
    for (const Matrix4x4& m : skinMatrices) {
        skin.push_back(ToAffine(m));
        rigid.push_back(IsRigid(skin.back()) ? 1 : 0);
    }
    out.positions.resize(positions.size());
    out.normals.resize(normals.size());
    out.tangents.resize(tangents.size());
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Vector3 low(kInf, kInf, kInf);
    Vector3 high = low * -1.0f;
    // Only blends and scaling bones change a direction's length; those vertices are renormalised
    // in a second, tight pass (a square root in the main loop would stall it).
    std::vector<std::uint32_t> stretched;
    stretched.reserve(positions.size());
    Affine blended;
    for (std::size_t v = 0; v < positions.size(); ++v) {
        const BoneWeight& weight = weights[v];
        const Affine* m = &blended;
        if (OnOneBone(weight)) {
            const auto bone = static_cast<std::size_t>(weight.boneIndex[0]);
            m = &skin[bone];
            if (rigid[bone] == 0) {
                stretched.push_back(static_cast<std::uint32_t>(v));
            }
        } else {
            blended = Blend(weight, skin);
            stretched.push_back(static_cast<std::uint32_t>(v));
        }
        const Float4 moved = MovePoint(*m, positions[v]);
        const Vector3 p(moved[0], moved[1], moved[2]);
        out.positions[v] = p;
        low = Vector3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = Vector3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        if (v < normals.size()) {
            out.normals[v] = TurnDirection(*m, normals[v]);
        }
        if (v < tangents.size()) {
            out.tangents[v] = Vector4(TurnDirection(*m, tangents[v].xyz()), tangents[v].w);
        }
    }
    for (std::uint32_t v : stretched) {
        if (v < out.normals.size()) {
            out.normals[v] = Unit(out.normals[v]);
        }
        if (v < out.tangents.size()) {
            out.tangents[v] = Vector4(Unit(out.tangents[v].xyz()), out.tangents[v].w);
        }
    }
    out.bounds = Bounds();
    if (!positions.empty()) {
        out.bounds.SetMinMax(low, high);
    }
    return true;
}

void ApplySkin(const Mesh& source, std::span<const Matrix4x4> skinMatrices, Mesh& target) {
    SkinnedVertices skinned;
    if (target.vertexCount() != source.vertexCount() ||
        !SkinVertices(source, skinMatrices, skinned)) {
        Debug::LogError("ApplySkin: the mesh, its skin matrices and the target do not match.");
        return;
    }
    target.SwapVertexChannels(skinned.positions, skinned.normals, skinned.tangents);
    target.SetBounds(skinned.bounds);
}

const std::vector<ObjectRef<Transform>>& SkinnedMeshRenderer::bones() {
    if (!BoundToCurrentMesh()) {
        Bind();
    }
    return bones_;
}

bool SkinnedMeshRenderer::BoundToCurrentMesh() const {
    if (!bound_ || rootBone != boundRoot_) {
        return false;
    }
    // A mesh that died may have left its address to a new one; compare owners, not addresses.
    const std::weak_ptr<const Mesh> current = sharedMesh;
    const bool same = !boundMesh_.owner_before(current) && !current.owner_before(boundMesh_);
    return same && (sharedMesh == nullptr || sharedMesh->version() == boundVersion_);
}

void SkinnedMeshRenderer::Bind() {
    bound_ = true;
    boundMesh_ = sharedMesh;
    boundVersion_ = sharedMesh != nullptr ? sharedMesh->version() : 0;
    boundRoot_ = rootBone;
    bones_.clear();
    lastPoses_.clear();
    skinned_.reset();
    drawSkinned_ = false;
    if (sharedMesh == nullptr || !sharedMesh->hasSkin()) {
        return;
    }
    const Transform& root = rootBone ? *rootBone : transform();
    std::map<std::string, Transform*, std::less<>> byName;
    for (GameObject* object : root.gameObject().GetHierarchy(true)) {
        byName.emplace(object->name, &object->transform()); // the first of a name wins
    }
    for (const std::string& name : sharedMesh->boneNames()) {
        const auto it = byName.find(name);
        if (it == byName.end()) {
            Debug::LogWarning("SkinnedMeshRenderer '" + gameObject().name + "': no bone '" + name +
                              "' under '" + root.gameObject().name +
                              "'; it stays at its bind pose.");
            bones_.emplace_back(nullptr);
        } else {
            bones_.emplace_back(it->second);
        }
    }
}

// Each bone's matrix relative to this object (identity for a missing bone, which is not posed).
std::vector<Matrix4x4> SkinnedMeshRenderer::BonePoses() const {
    std::vector<Matrix4x4> poses;
    poses.reserve(bones_.size());
    for (const ObjectRef<Transform>& bone : bones_) {
        poses.push_back(bone ? PoseRelativeTo(*bone, transform()) : Matrix4x4::identity());
    }
    return poses;
}

std::shared_ptr<const Mesh> SkinnedMeshRenderer::GetSkinnedMesh() {
    if (!BoundToCurrentMesh()) {
        Bind();
    }
    if (sharedMesh == nullptr || bones_.empty()) {
        return sharedMesh;
    }
    std::vector<Matrix4x4> poses = BonePoses();
    if (poses == lastPoses_) {
        return drawSkinned_ ? skinned_ : sharedMesh;
    }
    std::vector<Matrix4x4> skin(poses.size());
    bool atBindPose = true;
    for (std::size_t b = 0; b < poses.size(); ++b) {
        skin[b] = bones_[b] ? poses[b] * sharedMesh->bindposes()[b] : Matrix4x4::identity();
        atBindPose = atBindPose && NearIdentity(skin[b]);
    }
    lastPoses_ = std::move(poses);
    drawSkinned_ = !atBindPose;
    if (atBindPose) {
        return sharedMesh;
    }
    if (skinned_ == nullptr) {
        skinned_ = std::make_shared<Mesh>(*sharedMesh);
        skinned_->name = sharedMesh->name + " (Skinned)";
        skinned_->SetSkin({}, {}, {}); // the copy is drawn, never skinned itself
    }
    if (SkinVertices(*sharedMesh, skin, scratch_)) {
        skinned_->SwapVertexChannels(scratch_.positions, scratch_.normals, scratch_.tangents);
        skinned_->SetBounds(scratch_.bounds);
    }
    return skinned_;
}

void SkinnedMeshRenderer::Fields(FieldVisitor& visitor) {
    Renderer::Fields(visitor);
    visitor.Field("sharedMesh", sharedMesh);
    visitor.Field("rootBone", rootBone);
}
