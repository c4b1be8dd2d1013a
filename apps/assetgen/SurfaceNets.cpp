/*
 * Turns a signed distance field into a triangle mesh by sampling it on a regular grid.
 * PlaceVertices puts one vertex in each cell whose corners differ in sign and records it under the
 * cell's index; EmitQuads then looks those vertices up to join the four cells round each crossed
 * edge, so it has to run second. PolygoniseField repeats the whole pass on slightly shifted grids
 * and lets CountProblems pick the result. FieldNormal serves both for pulling vertices onto the
 * surface and for their shading normals.
 */
#include "SurfaceNets.h"

#include <meshoptimizer.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// nx, ny and nz count sample points, so there is one cell fewer along each axis. A cell goes by
// the index of its lowest corner, which lets Index serve points and cells alike. x runs fastest in
// values.
struct Grid {
    int nx = 0, ny = 0, nz = 0;
    Vector3 origin;
    float h = 0;
    std::vector<float> values;

    std::size_t Index(int x, int y, int z) const {
        return (static_cast<std::size_t>(z) * static_cast<std::size_t>(ny) +
                static_cast<std::size_t>(y)) *
                   static_cast<std::size_t>(nx) +
               static_cast<std::size_t>(x);
    }
    float At(int x, int y, int z) const { return values[Index(x, y, z)]; }
    Vector3 Point(int x, int y, int z) const {
        return origin +
               Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) * h;
    }
};

Grid Sample(const DistanceField& field, const SurfaceNetsOptions& o) {
    Grid g;
    g.h = o.cellSize;
    g.origin = o.boundsMin;
    const Vector3 size = o.boundsMax - o.boundsMin;
    // Rounding up makes the grid reach boundsMax, and the extra one closes the last cell: a size
    // of 1 with cells of 0.3 gives 4 cells and 5 points. The cell size must be above zero.
    g.nx = static_cast<int>(std::ceil(size.x / g.h)) + 1;
    g.ny = static_cast<int>(std::ceil(size.y / g.h)) + 1;
    g.nz = static_cast<int>(std::ceil(size.z / g.h)) + 1;
    g.values.resize(static_cast<std::size_t>(g.nx) * g.ny * g.nz);
    for (int z = 0; z < g.nz; ++z) {
        for (int y = 0; y < g.ny; ++y) {
            for (int x = 0; x < g.nx; ++x) {
                g.values[g.Index(x, y, z)] = field(g.Point(x, y, z));
            }
        }
    }
    return g;
}

// The bits of a corner's number are its offsets: bit 0 is x, bit 1 is y, bit 2 is z, so corner 5
// is {1, 0, 1}.
constexpr std::array<std::array<int, 3>, 8> kCorners = {
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}};
// Pairs of corner numbers: four edges along x, then four along y, then four along z.
constexpr std::array<std::array<int, 2>, 12> kEdges = {{{0, 1},
                                                        {2, 3},
                                                        {4, 5},
                                                        {6, 7},
                                                        {0, 2},
                                                        {1, 3},
                                                        {4, 6},
                                                        {5, 7},
                                                        {0, 4},
                                                        {1, 5},
                                                        {2, 6},
                                                        {3, 7}}};

// Moves p onto the surface along the gradient (a few Newton steps).
Vector3 Project(const DistanceField& field, Vector3 p, float h) {
    // Stepping back by the distance along the normal lands on the surface at once for an exact,
    // flat field; the repeats take up the error where it curves or the field is only roughly a
    // distance.
    for (int i = 0; i < 3; ++i) {
        const float d = field(p);
        const Vector3 n = FieldNormal(field, p, h * 0.25f);
        p = p - n * d;
    }
    return p;
}

// One vertex per crossed cell; cell index -> vertex.
std::unordered_map<std::size_t, int> PlaceVertices(const Grid& g, const DistanceField& field,
                                                   MeshBuilder& out) {
    std::unordered_map<std::size_t, int> cells;
    for (int z = 0; z + 1 < g.nz; ++z) {
        for (int y = 0; y + 1 < g.ny; ++y) {
            for (int x = 0; x + 1 < g.nx; ++x) {
                std::array<float, 8> v;
                int inside = 0;
                for (int c = 0; c < 8; ++c) {
                    v[c] = g.At(x + kCorners[c][0], y + kCorners[c][1], z + kCorners[c][2]);
                    // A value of exactly zero counts as outside. The edge test below and EmitQuads
                    // split the signs the same way, and they must agree, or a quad would ask for a
                    // cell without a vertex.
                    inside += v[c] < 0 ? 1 : 0;
                }
                if (inside == 0 || inside == 8) {
                    continue;
                }
                Vector3 sum;
                int count = 0;
                for (const auto& e : kEdges) {
                    const float a = v[e[0]], b = v[e[1]];
                    if ((a < 0) == (b < 0)) {
                        continue;
                    }
                    // Linear interpolation to the zero crossing: a = -0.02 and b = 0.06 give t =
                    // 0.25. The signs differ here, so a - b cannot be zero.
                    const float t = a / (a - b);
                    const Vector3 pa = g.Point(x + kCorners[e[0]][0], y + kCorners[e[0]][1],
                                               z + kCorners[e[0]][2]);
                    const Vector3 pb = g.Point(x + kCorners[e[1]][0], y + kCorners[e[1]][1],
                                               z + kCorners[e[1]][2]);
                    sum += pa + (pb - pa) * t;
                    ++count;
                }
                // With corners on both sides at least one edge is crossed, so count is not zero.
                // The normal is taken at the projected point, not at the mean.
                const Vector3 p = Project(field, sum / static_cast<float>(count), g.h);
                cells[g.Index(x, y, z)] =
                    out.AddVertex(p, FieldNormal(field, p, g.h * 0.25f), Vector2::zero());
            }
        }
    }
    return cells;
}

// Visits the three edges leaving each point in the +x, +y and +z directions. The loops start at 1
// because the cells round an edge reach back to index minus one. A crossed edge gives all four of
// its cells mixed corners, so each has a vertex and at() finds it.
void EmitQuads(const Grid& g, const std::unordered_map<std::size_t, int>& cells, MeshBuilder& out) {
    auto cell = [&](int x, int y, int z) { return cells.at(g.Index(x, y, z)); };
    for (int z = 1; z + 1 < g.nz; ++z) {
        for (int y = 1; y + 1 < g.ny; ++y) {
            for (int x = 1; x + 1 < g.nx; ++x) {
                const bool in0 = g.At(x, y, z) < 0;
                // Edge along +x: the four cells sharing it differ in y and z.
                if (x + 1 < g.nx && in0 != (g.At(x + 1, y, z) < 0)) {
                    int a = cell(x, y - 1, z - 1), b = cell(x, y, z - 1), c = cell(x, y, z),
                        d = cell(x, y - 1, z);
                    // As listed, the corners turn so that (b - a) x (c - a) points along +x, which
                    // is outward when the edge starts inside. When it starts outside, swapping b
                    // and d reverses the winding.
                    if (!in0)
                        std::swap(b, d);
                    out.AddQuad(a, b, c, d);
                }
                if (y + 1 < g.ny && in0 != (g.At(x, y + 1, z) < 0)) {
                    // z is stepped before x here, because z cross x gives +y; the other order
                    // would turn these faces inward.
                    int a = cell(x - 1, y, z - 1), b = cell(x - 1, y, z), c = cell(x, y, z),
                        d = cell(x, y, z - 1);
                    if (!in0)
                        std::swap(b, d);
                    out.AddQuad(a, b, c, d);
                }
                if (z + 1 < g.nz && in0 != (g.At(x, y, z + 1) < 0)) {
                    int a = cell(x - 1, y - 1, z), b = cell(x, y - 1, z), c = cell(x, y, z),
                        d = cell(x - 1, y, z);
                    if (!in0)
                        std::swap(b, d);
                    out.AddQuad(a, b, c, d);
                }
            }
        }
    }
}

// Reorders the triangles for the GPU's vertex cache; the surface itself is unchanged.
void OptimiseOrder(MeshBuilder& mesh) {
    auto& indices = mesh.subMeshes()[0];
    std::vector<unsigned> src(indices.begin(), indices.end());
    std::vector<unsigned> dst(src.size());
    meshopt_optimizeVertexCache(dst.data(), src.data(), src.size(), mesh.positions().size());
    indices.assign(dst.begin(), dst.end());
}

} // namespace

Vector3 FieldNormal(const DistanceField& field, Vector3 p, float h) {
    const Vector3 dx(h, 0, 0), dy(0, h, 0), dz(0, 0, h);
    // The differences are not divided by 2h, since normalising drops the scale anyway. Each call
    // evaluates the field six times.
    const Vector3 g(field(p + dx) - field(p - dx), field(p + dy) - field(p - dy),
                    field(p + dz) - field(p - dz));
    return g.normalized();
}

namespace {

MeshBuilder PolygoniseOnce(const DistanceField& field, const SurfaceNetsOptions& options) {
    const Grid grid = Sample(field, options);
    MeshBuilder out;
    const auto cells = PlaceVertices(grid, field, out);
    EmitQuads(grid, cells, out);
    OptimiseOrder(out);
    return out;
}

// Edges not shared by exactly one opposite pair, zero-area triangles and triangles folded
// against their vertex normals: what a sampling of the field can get wrong where two sheets of
// surface pass close (ambiguous cells) or where a cell's vertex lands past its neighbours on a thin
// ridge.
int CountProblems(MeshBuilder& mesh) {
    const auto& p = mesh.positions();
    const auto& n = mesh.normals();
    const auto& t = mesh.subMeshes()[0];
    std::unordered_map<std::uint64_t, int> edges;
    int problems = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 face = Vector3::Cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
        const Vector3 vn = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        // The cross product is twice the triangle's area long and should point the same way as the
        // summed vertex normals. A triangle failing both tests counts once.
        problems += face.magnitude() <= 1e-7f || Vector3::Dot(face, vn) <= 0 ? 1 : 0;
        for (int e = 0; e < 3; ++e) {
            const auto a = static_cast<std::uint64_t>(t[i + e]);
            const auto b = static_cast<std::uint64_t>(t[i + (e + 1) % 3]);
            // Edges are counted by direction, start vertex in the high 32 bits and end vertex in
            // the low ones. In a closed, evenly wound mesh 5 to 7 occurs once and 7 to 5 once.
            ++edges[(a << 32) | b];
        }
    }
    for (const auto& [key, count] : edges) {
        const std::uint64_t reverse = (key << 32) | (key >> 32);
        const auto it = edges.find(reverse);
        // The border of an open surface has no reverse edges, so a shape cut off by the bounds
        // does not reach zero problems and goes through all eight attempts.
        problems += count != 1 || it == edges.end() || it->second != 1 ? 1 : 0;
    }
    return problems;
}

} // namespace

MeshBuilder PolygoniseField(const DistanceField& field, const SurfaceNetsOptions& options) {
    // Where a sampling goes wrong depends on where the grid falls; try a few fixed offsets of
    // it and keep the first clean result (the same one on every run).
    MeshBuilder best;
    int bestProblems = -1;
    for (int attempt = 0; attempt < 8; ++attempt) {
        SurfaceNetsOptions shifted = options;
        const float k = static_cast<float>(attempt);
        // Attempt 0 uses the caller's grid as it is; attempt 2 shifts it by 0.74, 0.22 and 0.46 of
        // a cell.
        const Vector3 shift(std::fmod(0.37f * k, 1.0f), std::fmod(0.61f * k, 1.0f),
                            std::fmod(0.23f * k, 1.0f));
        // Only the lower bound moves, outward and by less than a cell, so the grid still covers
        // the whole box asked for.
        shifted.boundsMin = options.boundsMin - shift * options.cellSize;
        MeshBuilder mesh = PolygoniseOnce(field, shifted);
        const int problems = CountProblems(mesh);
        // The strict comparison keeps the earliest attempt on a tie.
        if (bestProblems < 0 || problems < bestProblems) {
            best = std::move(mesh);
            bestProblems = problems;
        }
        if (problems == 0) {
            break;
        }
    }
    return best;
}
