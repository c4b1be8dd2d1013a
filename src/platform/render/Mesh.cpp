/*
 * Checks edits to a triangle mesh against the data it already holds, and derives bounds, normals
 * and tangents from it. The vertex count is the yardstick: non-empty channels, triangle indices
 * and bone weights are compared with it, so vertices go in first. A refused call logs and returns
 * before the first member is written, and an accepted one ends in Touch(), which gives caches a
 * new version to compare. RecalculateTangents() builds on the normals, so it belongs after they
 * are set or recalculated.
 */
#include "platform/render/Mesh.h"

#include "platform/log/Debug.h"

#include <cmath>
#include <string>

namespace {

// An empty channel means the mesh does not have it, so it stays empty. One in use keeps its
// leading entries: going from 4 to 6 vertices adds two fills, going to 3 drops the last entry.
template <typename T>
void ResizeIfUsed(std::vector<T>& channel, std::size_t count, T fill) {
    if (!channel.empty()) {
        channel.resize(count, fill);
    }
}

// Some unit vector at right angles to n, for vertices whose texture mapping gives no direction.
Vector3 AnyPerpendicular(Vector3 n) {
    // The axis must not be nearly parallel to n, or the cross product shrinks towards zero. For n
    // = (1, 0, 0) the test fails and up() is used.
    const Vector3 axis = std::fabs(n.x) < 0.9f ? Vector3::right() : Vector3::up();
    return Vector3::Cross(n, axis).normalized();
}

// An empty list passes even with no vertices, which is what lets a cleared mesh take a vertex
// array of any size.
bool IndicesOk(const std::vector<int>& indices, int vertexCount) {
    for (int index : indices) {
        if (index < 0 || index >= vertexCount) {
            return false;
        }
    }
    return true;
}

} // namespace

// The result is a string literal, so callers don't free it. With 8 bones, weights {0.5, 0.5, 0, 0}
// on bones {1, 7, 99, -1} pass, while bone 8 in the second slot is refused.
const char* BoneWeightProblem(const BoneWeight& weight, int boneCount) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < weight.weight.size(); ++i) {
        const float w = weight.weight[i];
        // NaN compares false with everything, so the sign test alone would let it through.
        if (!std::isfinite(w) || w < 0.0f) {
            return "a bone weight is negative or not finite";
        }
        // An unused slot may hold any index; a weighted one must name a bone.
        const int bone = weight.boneIndex[i];
        if (w > 0.0f && (bone < 0 || bone >= boneCount)) {
            return "a bone index addresses no bone";
        }
        sum += w;
    }
    // The sum need not be 1, but it must be positive because skinning divides by it.
    return sum > 0.0f ? nullptr : "a vertex has no bone weight";
}

// All sub-meshes are checked before anything is stored: a triangle {0, 1, 2} refuses an array of 2
// vertices. The bounds stay as they were until they are set or recalculated.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    const int count = static_cast<int>(vertices.size());
    for (const auto& subMesh : subMeshes_) {
        if (!IndicesOk(subMesh, count)) {
            Debug::LogError("Mesh.vertices is too small. The supplied vertex array has less "
                            "vertices than are referenced by the triangles array.");
            return;
        }
    }
    vertices_ = std::move(vertices);
    ResizeIfUsed(normals_, vertices_.size(), Vector3::zero());
    ResizeIfUsed(uv_, vertices_.size(), Vector2::zero());
    ResizeIfUsed(tangents_, vertices_.size(), Vector4());
    ResizeIfUsed(colors_, vertices_.size(), Color::white());
    // The default weight sits on bone 0, which exists whenever this channel is in use because
    // SkinOk() refuses an empty bind pose list.
    ResizeIfUsed(boneWeights_, vertices_.size(), BoneWeight());
    Touch();
}

// Triangles, uv, colors and skin stay valid unchecked because the vertex count cannot change here.
// The bounds are not updated.
void Mesh::SwapVertexChannels(std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
                              std::vector<Vector4>& tangents) {
    if (vertices.size() != vertices_.size()) {
        Debug::LogError("Mesh.SwapVertexChannels: the vertex count must stay the same.");
        return;
    }
    // Both sizes are checked before the first swap, so a refusal leaves the caller's vectors and
    // the mesh untouched.
    if (!ChannelSizeOk(normals.size(), "normals") || !ChannelSizeOk(tangents.size(), "tangents")) {
        return;
    }
    vertices_.swap(vertices);
    normals_.swap(normals);
    tangents_.swap(tangents);
    Touch();
}

// Size 0 is accepted and removes the channel. The channel name is used just for the message.
bool Mesh::ChannelSizeOk(std::size_t size, const char* channel) const {
    if (size == 0 || size == vertices_.size()) {
        return true;
    }
    Debug::LogError(std::string("Mesh.") + channel +
                    " is out of bounds. The supplied array needs to be the same size as the "
                    "Mesh.vertices array.");
    return false;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (ChannelSizeOk(normals.size(), "normals")) {
        normals_ = std::move(normals);
        Touch();
    }
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    if (ChannelSizeOk(uv.size(), "uv")) {
        uv_ = std::move(uv);
        Touch();
    }
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    if (ChannelSizeOk(tangents.size(), "tangents")) {
        tangents_ = std::move(tangents);
        Touch();
    }
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (ChannelSizeOk(colors.size(), "colors")) {
        colors_ = std::move(colors);
        Touch();
    }
}

void Mesh::SetSkin(std::vector<BoneWeight> weights, std::vector<Matrix4x4> bindposes,
                   std::vector<std::string> boneNames) {
    // Removing the skin has to bypass SkinOk(), which refuses an empty bind pose list. If just one
    // or two of the arguments are empty, the full check still runs.
    const bool rigid = weights.empty() && bindposes.empty() && boneNames.empty();
    if (!rigid && !SkinOk(weights, bindposes, boneNames)) {
        return;
    }
    boneWeights_ = std::move(weights);
    bindposes_ = std::move(bindposes);
    boneNames_ = std::move(boneNames);
    Touch();
}

bool Mesh::SkinOk(const std::vector<BoneWeight>& weights, const std::vector<Matrix4x4>& bindposes,
                  const std::vector<std::string>& boneNames) const {
    if (weights.size() != vertices_.size() || bindposes.size() != boneNames.size() ||
        bindposes.empty()) {
        Debug::LogError("Mesh.SetSkin: the mesh needs one bone weight per vertex and one name "
                        "per bind pose.");
        return false;
    }
    for (const Matrix4x4& pose : bindposes) {
        for (float v : pose.m) {
            if (!std::isfinite(v)) {
                Debug::LogError("Mesh.SetSkin: a bind pose is not finite.");
                return false;
            }
        }
    }
    // The sizes were compared above, so this count holds for the bone names too.
    const int bones = static_cast<int>(bindposes.size());
    for (const BoneWeight& w : weights) {
        if (const char* problem = BoneWeightProblem(w, bones)) {
            Debug::LogError(std::string("Mesh.SetSkin: ") + problem + ".");
            return false;
        }
    }
    return true;
}

// A negative count is taken as 0. With no sub-meshes left, the indexed SetTriangles() refuses
// index 0, while the one-argument form creates a sub-mesh again.
void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
    Touch();
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& subMesh : subMeshes_) {
        all.insert(all.end(), subMesh.begin(), subMesh.end());
    }
    return all;
}

// An empty list passes, so a sub-mesh can be emptied; 7 indices fail because 7 % 3 is 1.
bool Mesh::TrianglesOk(const std::vector<int>& triangles) const {
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Failed setting triangles. The number of supplied triangle indices must "
                        "be a multiple of 3.");
        return false;
    }
    if (!IndicesOk(triangles, vertexCount())) {
        Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds "
                        "vertices. IndexCount: " +
                        std::to_string(triangles.size()) +
                        ", VertexCount: " + std::to_string(vertexCount()));
        return false;
    }
    return true;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (!TrianglesOk(triangles)) {
        return;
    }
    subMeshes_.assign(1, std::move(triangles));
    RecalculateBounds();
    Touch();
}

// Passing false for calculateBounds lets a caller fill several sub-meshes and compute the bounds
// once at the end, as DecodeMesh() does.
void Mesh::SetTriangles(std::vector<int> triangles, int subMesh, bool calculateBounds) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("Failed setting triangles. Submesh index is out of bounds.");
        return;
    }
    if (!TrianglesOk(triangles)) {
        return;
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    if (calculateBounds) {
        RecalculateBounds();
    }
    Touch();
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("Failed getting triangles. Submesh index is out of bounds.");
        return {};
    }
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

// The box is stored unchecked and lasts until RecalculateBounds() runs, which SetTriangles() also
// triggers by default.
void Mesh::SetBounds(const Bounds& bounds) {
    bounds_ = bounds;
    Touch();
}

void Mesh::RecalculateBounds() {
    Bounds b;
    if (!vertices_.empty()) {
        // Starting from the first vertex keeps the default box out of the result. Vertices that no
        // triangle uses count as well.
        b.SetMinMax(vertices_[0], vertices_[0]);
        for (const Vector3& v : vertices_) {
            b.Encapsulate(v);
        }
    }
    bounds_ = b;
    Touch();
}

// Per vertex, the sum of Cross(b - a, c - a) over its faces: twice the area times the face
// normal, so larger faces weigh more.
std::vector<Vector3> Mesh::AccumulatedFaceNormals() const {
    std::vector<Vector3> sums(vertices_.size(), Vector3::zero());
    for (const auto& subMesh : subMeshes_) {
        // Writing k + 2 < size() avoids size() - 2, which would wrap around on an empty sub-mesh.
        for (std::size_t k = 0; k + 2 < subMesh.size(); k += 3) {
            const int a = subMesh[k];
            const int b = subMesh[k + 1];
            const int c = subMesh[k + 2];
            // Corners (0,0,0), (2,0,0), (0,2,0) give (0,0,4): length 4 for an area of 2.
            // Normalizing here would lose that weighting, so it waits until the sums are complete.
            const Vector3 n =
                Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sums[a] += n;
            sums[b] += n;
            sums[c] += n;
        }
    }
    for (Vector3& n : sums) {
        n = n.normalized();
    }
    return sums;
}

void Mesh::RecalculateNormals() {
    normals_ = AccumulatedFaceNormals();
    Touch();
}

void Mesh::RecalculateTangents() {
    if (uv_.empty()) {
        Debug::LogError("Mesh.RecalculateTangents: the mesh has no texture coordinates.");
        return;
    }
    // Computed normals serve this call alone; normals_ stays empty.
    const std::vector<Vector3> normals = normals_.empty() ? AccumulatedFaceNormals() : normals_;
    std::vector<Vector3> sDir(vertices_.size(), Vector3::zero());
    std::vector<Vector3> tDir(vertices_.size(), Vector3::zero());
    for (const auto& subMesh : subMeshes_) {
        for (std::size_t k = 0; k + 2 < subMesh.size(); k += 3) {
            const int i[3] = {subMesh[k], subMesh[k + 1], subMesh[k + 2]};
            const Vector3 e1 = vertices_[i[1]] - vertices_[i[0]];
            const Vector3 e2 = vertices_[i[2]] - vertices_[i[0]];
            const Vector2 d1 = uv_[i[1]] - uv_[i[0]];
            const Vector2 d2 = uv_[i[2]] - uv_[i[0]];
            // Solves e1 = s * d1.x + t * d1.y and e2 = s * d2.x + t * d2.y, so s points where u
            // grows and t where v grows. Edges (2,0,0) and (0,2,0) with uv steps (1,0) and (0,1)
            // give det 1, s = (2,0,0) and t = (0,2,0).
            const float det = d1.x * d2.y - d2.x * d1.y;
            if (std::fabs(det) < 1e-12f) {
                continue; // the face's texture mapping is degenerate and says nothing
            }
            const Vector3 s = (e1 * d2.y - e2 * d1.y) / det;
            const Vector3 t = (e2 * d1.x - e1 * d2.x) / det;
            for (int v : i) {
                sDir[v] += s;
                tDir[v] += t;
            }
        }
    }
    tangents_.assign(vertices_.size(), Vector4());
    for (std::size_t v = 0; v < vertices_.size(); ++v) {
        const Vector3 n = normals[v];
        // Removes the part of s along the normal so the tangent lies at right angles to it: n =
        // (0,0,1) and s = (3,0,4) leave (3,0,0), normalized to (1,0,0).
        Vector3 t = (sDir[v] - n * Vector3::Dot(n, sDir[v])).normalized();
        if (t == Vector3::zero()) {
            t = AnyPerpendicular(n);
        }
        // Mirrored texture mapping flips tDir against Cross(n, t). With n = (0,0,1) and t =
        // (1,0,0) the cross product is (0,1,0), so tDir (0,2,0) gives 1 and (0,-2,0) gives -1.
        const float w = Vector3::Dot(Vector3::Cross(n, t), tDir[v]) < 0.0f ? -1.0f : 1.0f;
        tangents_[v] = Vector4(t, w);
    }
    Touch();
}

// The number of sub-meshes survives, but their index lists are emptied, so a following
// SetVertices() has no old triangle to refuse a smaller array for. The name is kept.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    tangents_.clear();
    colors_.clear();
    boneWeights_.clear();
    bindposes_.clear();
    boneNames_.clear();
    for (auto& subMesh : subMeshes_) {
        subMesh.clear();
    }
    bounds_ = Bounds();
    Touch();
}
