/*
 * Bends a sticker's quad onto the nail under it. LateUpdate calls Refresh, which compares the
 * sticker's placement on the nail and the nail mesh with those of the last build, and calls Build
 * only on a difference. Build casts one ray per grid point, fills the misses from the nearest hits
 * and writes the result into a mesh that is reused from build to build.
 */
#include "game/decorations/StickerDecal.h"

#include "platform/math/Ray.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Eight cells need nine points per side, so the grid has 81 points and point (i, j) has index i +
// j * 9.
constexpr int kDecalSide = StickerDecal::kCells + 1;

struct DecalPoint {
    bool hit = false;
    Vector3 position; // sticker-local
    Vector3 normal;   // sticker-local, unit
};

// Points that found no surface (past the nail's edge) take the depth and normal of the nearest
// point that did, so the decal's rim bends down with the nail instead of sticking out flat.
void FillMisses(std::vector<DecalPoint>& points) {
    std::vector<DecalPoint> hits;
    std::vector<int> hitIndex;
    for (int k = 0; k < static_cast<int>(points.size()); ++k) {
        if (points[static_cast<std::size_t>(k)].hit) {
            hitIndex.push_back(k);
        }
    }
    // With no hit at all there is nothing to copy from, and the points keep the flat positions
    // Build gave them.
    if (hitIndex.empty()) {
        return;
    }
    for (int k = 0; k < static_cast<int>(points.size()); ++k) {
        DecalPoint& p = points[static_cast<std::size_t>(k)];
        if (p.hit) {
            continue;
        }
        int best = hitIndex.front();
        int bestDistance = std::numeric_limits<int>::max();
        // Distance is counted in grid steps: points 10 and 28 are (1, 1) and (1, 3), so their
        // squared distance is 4. On a tie the lower index wins. Only real hits are listed, so a
        // filled point never becomes a source.
        for (int h : hitIndex) {
            const int dx = h % kDecalSide - k % kDecalSide;
            const int dy = h / kDecalSide - k / kDecalSide;
            if (dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = h;
            }
        }
        const DecalPoint& near = points[static_cast<std::size_t>(best)];
        // Only the depth is copied; x and y stay, so the point keeps its place in the outline and
        // still matches its UV.
        p.position.z = near.position.z;
        p.normal = near.normal;
    }
}

// The nail's own smooth normal at a hit (the collider reports the flat face normal), facing
// the way the ray came from.
Vector3 SmoothNormal(const MeshCollider& surface, const std::vector<int>& triangles,
                     const RaycastHit& hit) {
    const std::vector<Vector3>& normals = surface.sharedMesh->normals();
    const std::size_t corner = static_cast<std::size_t>(hit.triangleIndex) * 3;
    // Each triangle owns three consecutive indices, so triangle 5 starts at 15. A negative or too
    // large index, or a mesh without normals, falls back to the flat normal.
    if (hit.triangleIndex < 0 || corner + 2 >= triangles.size() || normals.empty()) {
        return hit.normal;
    }
    const Vector3 w = hit.barycentricCoordinate;
    const Vector3 local = normals[static_cast<std::size_t>(triangles[corner])] * w.x +
                          normals[static_cast<std::size_t>(triangles[corner + 1])] * w.y +
                          normals[static_cast<std::size_t>(triangles[corner + 2])] * w.z;
    Vector3 world = surface.transform().TransformDirection(local).normalized();
    // Build lifts the point along this normal, so one pointing away from the hit side would push
    // the decal into the nail.
    if (Vector3::Dot(world, hit.normal) < 0.0f) {
        world = world * -1.0f;
    }
    return world;
}

} // namespace

void StickerDecal::LateUpdate() {
    Refresh();
}

MeshCollider* StickerDecal::NailSurface() const {
    const Transform* holder = transform().parent();
    const Transform* nail = holder != nullptr ? holder->parent() : nullptr;
    return nail != nullptr ? nail->gameObject().GetComponent<MeshCollider>() : nullptr;
}

bool StickerDecal::Refresh() {
    MeshCollider* surface = NailSurface();
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (surface == nullptr || !surface->sharedMesh || filter == nullptr) {
        return false;
    }
    // The sticker's matrix in the nail's own space: moving nail and sticker together leaves it the
    // same, apart from rounding, and needs no rebuild.
    const Matrix4x4 placement =
        surface->transform().worldToLocalMatrix() * transform().localToWorldMatrix();
    const Mesh* shape = surface->sharedMesh.get();
    // The pointer tells a swapped nail mesh and the version one edited in place. A filter that
    // shows some other mesh also forces a build.
    if (mesh_ && filter->sharedMesh == mesh_ && placement == builtFor_ && shape == builtSurface_ &&
        shape->version() == builtSurfaceVersion_) {
        return false;
    }
    Build(*surface);
    filter->sharedMesh = mesh_;
    builtFor_ = placement;
    builtSurface_ = shape;
    builtSurfaceVersion_ = shape->version();
    return true;
}

void StickerDecal::Build(MeshCollider& surface) {
    const Transform& t = transform();
    const Vector3 forward = t.forward();
    // Far enough back to start outside any nail curve under the sticker.
    const float reach = std::max(std::abs(t.lossyScale().x), std::abs(t.lossyScale().y));
    const std::vector<int> triangles = surface.sharedMesh->triangles();
    std::vector<DecalPoint> points(static_cast<std::size_t>(kDecalSide * kDecalSide));
    std::vector<Vector2> uv(points.size());
    for (int j = 0; j < kDecalSide; ++j) {
        for (int i = 0; i < kDecalSide; ++i) {
            const float u = static_cast<float>(i) / StickerDecal::kCells;
            const float v = static_cast<float>(j) / StickerDecal::kCells;
            const std::size_t k = static_cast<std::size_t>(i + j * kDecalSide);
            DecalPoint& p = points[k];
            uv[k] = {u, v};
            // The flat quad from -0.5 to 0.5, kept as it is when the ray misses.
            p.position = {u - 0.5f, v - 0.5f, 0.0f};
            p.normal = {0.0f, 0.0f, -1.0f};
            const Vector3 world = t.TransformPoint(p.position);
            RaycastHit hit;
            // The ray covers the same distance on both sides of the quad: at a scale of 0.38 it
            // runs from 0.38 in front of it to 0.38 behind.
            if (surface.Raycast(Ray(world - forward * reach, forward), hit, reach * 2.0f)) {
                p.hit = true;
                const Vector3 normal = SmoothNormal(surface, triangles, hit);
                // The lift is added in world space, before the conversion, so the gap does not
                // grow or shrink with the sticker's scale.
                p.position = t.InverseTransformPoint(hit.point + normal * kLift);
                p.normal = t.InverseTransformDirection(normal).normalized();
            }
        }
    }
    FillMisses(points);
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    vertices.reserve(points.size());
    normals.reserve(points.size());
    for (const DecalPoint& p : points) {
        vertices.push_back(p.position);
        normals.push_back(p.normal);
    }
    std::vector<int> grid;
    grid.reserve(static_cast<std::size_t>(kCells * kCells * 6));
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            // For the first cell a is 0 and b is 9, which gives the triangles 0, 9, 1 and 9, 10,
            // 1.
            const int a = i + j * kDecalSide;
            const int b = a + kDecalSide;
            // Clockwise seen from -z, as the flat quad.
            grid.insert(grid.end(), {a, b, a + 1, b, b + 1, a + 1});
        }
    }
    // The mesh object is made once and then refilled, so the filter and users of decalMesh keep
    // pointing at the current decal.
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>("Sticker Decal");
    }
    mesh_->Clear();
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetUV(std::move(uv));
    mesh_->SetTriangles(std::move(grid));
}
