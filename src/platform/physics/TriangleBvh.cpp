#include "platform/physics/TriangleBvh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kBinCount = 16;
constexpr int kMaxLeafSize = 8; // a node this small may stay a leaf when splitting does not pay
constexpr int kMaxDepth = 60;   // bounds the traversal stack; deeper nodes become leaves
constexpr float kTraversalCost = 1.0f; // relative to one triangle test
// Barycentric slack, so a ray through an edge shared by two triangles is never lost to
// rounding in both of them. Barycentrics are unitless, so this is independent of mesh scale.
constexpr float kEdgeTolerance = 1e-6f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Box {
    Vector3 lo{kInfinity, kInfinity, kInfinity};
    Vector3 hi{-kInfinity, -kInfinity, -kInfinity};

    void Grow(Vector3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    void Grow(const Box& b) {
        lo = {std::min(lo.x, b.lo.x), std::min(lo.y, b.lo.y), std::min(lo.z, b.lo.z)};
        hi = {std::max(hi.x, b.hi.x), std::max(hi.y, b.hi.y), std::max(hi.z, b.hi.z)};
    }
    float HalfArea() const {
        const Vector3 d = hi - lo;
        return d.x * d.y + d.y * d.z + d.z * d.x;
    }
};

float AxisValue(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A direction component of exactly zero would make 0 * inf = NaN in the slab test; a tiny
// stand-in keeps every slab product a number with the right sign.
float SafeInverse(float d) {
    constexpr float kTiny = 1e-30f;
    return 1.0f / (std::fabs(d) > kTiny ? d : std::copysign(kTiny, d));
}

struct SplitChoice {
    int axis = -1;
    int bin = 0; // triangles in bins below this go left
    float cost = kInfinity;
};

} // namespace

// Kept small, since the build partitions these over and over; the triangle itself waits in
// its slot until the leaves are laid out.
struct TriangleBvh::BuildTri {
    Box box;
    Vector3 centroid;
    int slot = 0;
};

struct TriangleBvh::Ray3 {
    Vector3 origin;
    Vector3 direction;
    Vector3 inverse;
};

namespace {

template <typename BuildTri>
Box CentroidBox(const std::vector<BuildTri>& build, int begin, int end) {
    Box box;
    for (int i = begin; i < end; ++i) {
        box.Grow(build[i].centroid);
    }
    return box;
}

template <typename BuildTri>
int BinOf(const BuildTri& t, int axis, float lo, float scale) {
    const int bin = static_cast<int>((AxisValue(t.centroid, axis) - lo) * scale);
    return std::clamp(bin, 0, kBinCount - 1);
}

struct Bins {
    Box boxes[kBinCount];
    int counts[kBinCount] = {};
};

// Sweeps the split planes between the bins of one axis and keeps the cheapest.
void EvaluateAxis(const Bins& bins, int axis, float parentHalfArea, SplitChoice& best) {
    float rightArea[kBinCount] = {};
    int rightCount[kBinCount] = {};
    Box right;
    int n = 0;
    for (int b = kBinCount - 1; b > 0; --b) {
        if (bins.counts[b] > 0) {
            right.Grow(bins.boxes[b]);
        }
        n += bins.counts[b];
        rightArea[b] = n > 0 ? right.HalfArea() : 0.0f;
        rightCount[b] = n;
    }
    Box left;
    n = 0;
    for (int b = 1; b < kBinCount; ++b) {
        if (bins.counts[b - 1] > 0) {
            left.Grow(bins.boxes[b - 1]);
        }
        n += bins.counts[b - 1];
        if (n == 0 || rightCount[b] == 0) {
            continue;
        }
        const float cost =
            kTraversalCost + (n * left.HalfArea() + rightCount[b] * rightArea[b]) / parentHalfArea;
        if (cost < best.cost) {
            best = {axis, b, cost};
        }
    }
}

// Binned surface-area heuristic over all three axes, binned in one pass over the triangles.
template <typename BuildTri>
SplitChoice BestSplit(const std::vector<BuildTri>& build, int begin, int end, const Box& centroids,
                      float parentHalfArea) {
    Bins bins[3];
    float lo[3];
    float scale[3];
    bool usable[3];
    for (int axis = 0; axis < 3; ++axis) {
        lo[axis] = AxisValue(centroids.lo, axis);
        const float extent = AxisValue(centroids.hi, axis) - lo[axis];
        usable[axis] = extent > 0.0f;
        scale[axis] = usable[axis] ? kBinCount / extent : 0.0f;
    }
    for (int i = begin; i < end; ++i) {
        const BuildTri& t = build[i];
        for (int axis = 0; axis < 3; ++axis) {
            if (usable[axis]) {
                const int bin = BinOf(t, axis, lo[axis], scale[axis]);
                bins[axis].boxes[bin].Grow(t.box);
                ++bins[axis].counts[bin];
            }
        }
    }
    SplitChoice best;
    for (int axis = 0; axis < 3; ++axis) {
        if (usable[axis]) {
            EvaluateAxis(bins[axis], axis, parentHalfArea, best);
        }
    }
    return best;
}

} // namespace

TriangleBvh::TriangleBvh(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    const int vertexCount = static_cast<int>(vertices.size());
    std::vector<BuildTri> build;
    std::vector<Tri> slotTris;
    std::vector<int> slotIds;
    build.reserve(indices.size() / 3);
    slotTris.reserve(indices.size() / 3);
    slotIds.reserve(indices.size() / 3);
    for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
        const int a = indices[k];
        const int b = indices[k + 1];
        const int c = indices[k + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            continue;
        }
        const Vector3 p0 = vertices[a];
        const Vector3 p1 = vertices[b];
        const Vector3 p2 = vertices[c];
        if (!IsFinite(p0) || !IsFinite(p1) || !IsFinite(p2)) {
            continue;
        }
        BuildTri t;
        t.box.Grow(p0);
        t.box.Grow(p1);
        t.box.Grow(p2);
        t.centroid = (p0 + p1 + p2) / 3.0f;
        t.slot = static_cast<int>(build.size());
        build.push_back(t);
        slotTris.push_back({p0, p1 - p0, p2 - p0});
        slotIds.push_back(static_cast<int>(k / 3));
    }
    if (build.empty()) {
        return;
    }
    nodes_.reserve(build.size() * 2); // a binary tree with at most one triangle per leaf
    tris_.reserve(build.size());
    triIds_.reserve(build.size());
    Build(build, 0, static_cast<int>(build.size()), 0);
    // The leaves listed slots; now store the triangles themselves in that order.
    for (int& entry : triIds_) {
        tris_.push_back(slotTris[entry]);
        entry = slotIds[entry];
    }
}

Vector3 TriangleBvh::boundsMin() const {
    return empty() ? Vector3::zero()
                   : Vector3(nodes_[0].min[0], nodes_[0].min[1], nodes_[0].min[2]);
}

Vector3 TriangleBvh::boundsMax() const {
    return empty() ? Vector3::zero()
                   : Vector3(nodes_[0].max[0], nodes_[0].max[1], nodes_[0].max[2]);
}

int TriangleBvh::Build(std::vector<BuildTri>& build, int begin, int end, int depth) {
    Box box;
    for (int i = begin; i < end; ++i) {
        box.Grow(build[i].box);
    }
    const Node node{{box.lo.x, box.lo.y, box.lo.z}, 0, {box.hi.x, box.hi.y, box.hi.z}, 0};
    const int count = end - begin;
    const int mid = (count <= 2 || depth >= kMaxDepth) ? begin : Partition(build, begin, end, node);
    if (mid == begin || mid == end) {
        return MakeLeaf(node, build, begin, end);
    }
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    Build(build, begin, mid, depth + 1); // lands at index + 1
    const int right = Build(build, mid, end, depth + 1);
    nodes_[index].offset = right;
    return index;
}

// Returns where the right half starts, or begin when the node should stay a leaf.
int TriangleBvh::Partition(std::vector<BuildTri>& build, int begin, int end,
                           const Node& node) const {
    const int count = end - begin;
    Box bounds;
    bounds.Grow(Vector3(node.min[0], node.min[1], node.min[2]));
    bounds.Grow(Vector3(node.max[0], node.max[1], node.max[2]));
    const Box centroids = CentroidBox(build, begin, end);
    const float area = bounds.HalfArea();
    const SplitChoice split =
        area > 0.0f ? BestSplit(build, begin, end, centroids, area) : SplitChoice{};
    if (split.axis < 0) {
        // Coincident centroids (or a degenerate box): no plane separates them, so halve by
        // position in the list to keep leaves small.
        return count <= kMaxLeafSize ? begin : begin + count / 2;
    }
    if (count <= kMaxLeafSize && split.cost >= static_cast<float>(count)) {
        return begin;
    }
    const float lo = AxisValue(centroids.lo, split.axis);
    const float scale = kBinCount / (AxisValue(centroids.hi, split.axis) - lo);
    const auto first = build.begin() + begin;
    const auto middle = std::partition(first, build.begin() + end, [&](const BuildTri& t) {
        return BinOf(t, split.axis, lo, scale) < split.bin;
    });
    return static_cast<int>(middle - build.begin());
}

int TriangleBvh::MakeLeaf(Node node, const std::vector<BuildTri>& build, int begin, int end) {
    node.offset = static_cast<std::int32_t>(triIds_.size());
    node.count = end - begin;
    for (int i = begin; i < end; ++i) {
        triIds_.push_back(build[i].slot);
    }
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size()) - 1;
}

namespace {

// Where the ray enters the node's box, if it does so before limit.
template <typename Node, typename Ray3>
bool EnterBox(const Node& n, const Ray3& r, float limit, float& enter) {
    const float x0 = (n.min[0] - r.origin.x) * r.inverse.x;
    const float x1 = (n.max[0] - r.origin.x) * r.inverse.x;
    const float y0 = (n.min[1] - r.origin.y) * r.inverse.y;
    const float y1 = (n.max[1] - r.origin.y) * r.inverse.y;
    const float z0 = (n.min[2] - r.origin.z) * r.inverse.z;
    const float z1 = (n.max[2] - r.origin.z) * r.inverse.z;
    const float tmin = std::max({std::min(x0, x1), std::min(y0, y1), std::min(z0, z1), 0.0f});
    const float tmax = std::min({std::max(x0, x1), std::max(y0, y1), std::max(z0, z1), limit});
    enter = tmin;
    return tmin <= tmax;
}

bool SideAccepted(float det, TriangleSides sides) {
    // det = -Dot(direction, faceNormal): positive when the ray meets the front face.
    switch (sides) {
    case TriangleSides::Front:
        return det > 0.0f;
    case TriangleSides::Back:
        return det < 0.0f;
    case TriangleSides::Both:
        return det > 0.0f || det < 0.0f;
    }
    return false;
}

} // namespace

void TriangleBvh::IntersectLeaf(const Node& node, const Ray3& ray, TriangleSides sides, BvhHit& hit,
                                bool& found) const {
    for (int i = node.offset; i < node.offset + node.count; ++i) {
        const Tri& tri = tris_[i];
        const Vector3 p = Vector3::Cross(ray.direction, tri.e2);
        const float det = Vector3::Dot(tri.e1, p);
        if (!SideAccepted(det, sides)) {
            continue;
        }
        const float inv = 1.0f / det;
        const Vector3 s = ray.origin - tri.v0;
        const float u = Vector3::Dot(s, p) * inv;
        if (u < -kEdgeTolerance || u > 1.0f + kEdgeTolerance) {
            continue;
        }
        const Vector3 q = Vector3::Cross(s, tri.e1);
        const float v = Vector3::Dot(ray.direction, q) * inv;
        if (v < -kEdgeTolerance || u + v > 1.0f + kEdgeTolerance) {
            continue;
        }
        const float t = Vector3::Dot(tri.e2, q) * inv;
        // The first hit may sit exactly at the limit; later ones must be strictly nearer.
        if (t < 0.0f || t > hit.distance || (found && t == hit.distance)) {
            continue;
        }
        hit = {t, triIds_[i], u, v};
        found = true;
    }
}

bool TriangleBvh::Raycast(Vector3 origin, Vector3 direction, float maxDistance, TriangleSides sides,
                          BvhHit& hit) const {
    if (empty() || !(maxDistance >= 0.0f)) {
        return false;
    }
    const Ray3 ray{origin,
                   direction,
                   {SafeInverse(direction.x), SafeInverse(direction.y), SafeInverse(direction.z)}};
    BvhHit best;
    best.distance = maxDistance;
    bool found = false;

    struct Pending {
        int node;
        float enter;
    };
    Pending stack[kMaxDepth + 2];
    int top = 0;
    float enter = 0.0f;
    if (!EnterBox(nodes_[0], ray, best.distance, enter)) {
        return false;
    }
    int current = 0;
    while (true) {
        const Node& node = nodes_[current];
        if (node.count > 0) {
            IntersectLeaf(node, ray, sides, best, found);
        } else {
            int nearChild = current + 1;
            int farChild = node.offset;
            float nearEnter = 0.0f;
            float farEnter = 0.0f;
            bool nearHit = EnterBox(nodes_[nearChild], ray, best.distance, nearEnter);
            bool farHit = EnterBox(nodes_[farChild], ray, best.distance, farEnter);
            if (farHit && (!nearHit || farEnter < nearEnter)) {
                std::swap(nearChild, farChild);
                std::swap(nearEnter, farEnter);
                std::swap(nearHit, farHit);
            }
            if (nearHit) {
                if (farHit) {
                    stack[top++] = {farChild, farEnter};
                }
                current = nearChild;
                continue;
            }
        }
        // Resume with the latest deferred node that can still beat the best hit.
        bool resumed = false;
        while (top > 0) {
            const Pending next = stack[--top];
            if (next.enter <= best.distance) {
                current = next.node;
                resumed = true;
                break;
            }
        }
        if (!resumed) {
            break;
        }
    }
    if (found) {
        hit = best;
    }
    return found;
}
