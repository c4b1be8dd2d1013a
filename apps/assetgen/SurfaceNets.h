#pragma once

#include "MeshBuilder.h"

#include "platform/math/Vector3.h"

#include <functional>

// A signed distance: negative inside the shape.
using DistanceField = std::function<float(Vector3)>;

struct SurfaceNetsOptions {
    Vector3 boundsMin;
    Vector3 boundsMax;
    float cellSize = 0.05f;
};

// Polygonises the zero surface of field inside the bounds: one vertex per cell the surface
// crosses, placed at the mean edge crossing and pulled onto the surface, one quad per crossed
// grid edge. The result is closed wherever the surface stays inside the bounds; the cell size
// sets the triangle count (no simplification, which folds thin parts). Normals come
// from the field's gradient, so shading is smooth however coarse the cells are. uv is left
// zero for the caller to project.
MeshBuilder PolygoniseField(const DistanceField& field, const SurfaceNetsOptions& options);

// The field's outward unit gradient at p, by central differences of step h.
Vector3 FieldNormal(const DistanceField& field, Vector3 p, float h);
