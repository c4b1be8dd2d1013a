#pragma once

#include <memory>
#include <string_view>

class Mesh;

// Small meshes made in code, for scenes that need no generated model: a unit quad in the xy
// plane facing -z (uv 0 ... 1 across it) and a unit cube with its own vertices per face, so a
// light shows its edges. Both are centred on the origin; transforms give them their size.
class PrimitiveMeshes {
public:
    static std::shared_ptr<Mesh> Quad();
    static std::shared_ptr<Mesh> Cube();
    // A UV sphere of 2 * rings * 2 * rings triangles (u around, v from pole to pole; the rows
    // at the poles hold zero-area triangles), for
    // benchmarks and previews that need a mesh of a given weight.
    static std::shared_ptr<Mesh> Sphere(int rings, float radius);
    // "Quad" or "Cube"; null for any other name.
    static std::shared_ptr<Mesh> ByName(std::string_view name);
};
