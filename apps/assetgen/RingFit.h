#pragma once

#include "SurfaceNets.h"
#include "platform/math/Vector3.h"

#include <optional>

// Sizing a ring slot to a finger or toe of a signed-distance model: the skin's distance from a
// point on the bone, in the directions across the bone.
struct RingFit {
    // The farthest of the first skin crossings going out across the bone from centre (sampled
    // round it). Directions still inside the skin at maxRadius run into a neighbour and are left
    // out; none when they are more than a quarter of the way round (the bone is buried there, in
    // the palm or the forefoot).
    static std::optional<float> OuterRadius(const DistanceField& field, Vector3 centre,
                                            Vector3 along, float maxRadius);
};
