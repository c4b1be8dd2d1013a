#pragma once

#include "SurfaceNets.h"

#include "platform/render/Mesh.h"

// Ambient occlusion baked from a model's distance field into its vertex colours' red channel
// (1 open, lower in the creases between the fingers and under the folds): the field is sampled
// at a few steps along each vertex normal, and every step closer to other skin than its own
// distance darkens the vertex. Green and blue stay 1.
void BakeOcclusion(Mesh& mesh, const DistanceField& field, float step);
