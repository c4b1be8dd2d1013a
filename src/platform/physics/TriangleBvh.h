#pragma once

#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

// Which sides of a triangle a ray may hit. A front face is the side that
// Cross(b - a, c - a) points to, i.e. the side from which a -> b -> c turns clockwise
// (left-handed world).
enum class TriangleSides { Front, Back, Both };

struct BvhHit {
    float distance = 0.0f; // ray parameter: the hit is origin + direction * distance
    int triangle = -1;     // index of the triangle in the indices given to the build (index / 3)
    float u = 0.0f;        // barycentric weight of the triangle's second vertex
    float v = 0.0f;        // barycentric weight of the third vertex (the first has 1 - u - v)
};

// A bounding-volume hierarchy over a triangle list, built once with binned SAH and then only
// queried. Nodes are flattened depth-first (a left child follows its parent), so traversal is
// an iterative loop over one array; triangles are stored in leaf order, pre-digested for the
// Moller-Trumbore test.
class TriangleBvh {
public:
    TriangleBvh() = default;
    // indices holds three vertex indices per triangle; triangles with an index outside vertices
    // or a non-finite corner are left out.
    TriangleBvh(const std::vector<Vector3>& vertices, const std::vector<int>& indices);

    bool empty() const { return nodes_.empty(); }
    int triangleCount() const { return static_cast<int>(tris_.size()); }
    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;

    // The nearest hit with 0 <= distance <= maxDistance. direction need not be normalised;
    // distances are measured in its lengths.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, TriangleSides sides,
                 BvhHit& hit) const;

private:
    // 32 bytes. A leaf has count > 0 triangles from offset; an inner node has count 0, its left
    // child at its own index + 1 and its right child at offset.
    struct Node {
        float min[3];
        std::int32_t offset;
        float max[3];
        std::int32_t count;
    };
    struct Tri {
        Vector3 v0;
        Vector3 e1; // v1 - v0
        Vector3 e2; // v2 - v0
    };
    struct BuildTri;
    struct Ray3;

    int Build(std::vector<BuildTri>& build, int begin, int end, int depth);
    int Partition(std::vector<BuildTri>& build, int begin, int end, const Node& node) const;
    int MakeLeaf(Node node, const std::vector<BuildTri>& build, int begin, int end);
    void IntersectLeaf(const Node& node, const Ray3& ray, TriangleSides sides, BvhHit& hit,
                       bool& found) const;

    std::vector<Node> nodes_;
    std::vector<Tri> tris_;
    std::vector<int> triIds_; // original triangle index of each stored triangle
};
