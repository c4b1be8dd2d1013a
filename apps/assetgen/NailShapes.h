#pragma once

#include "platform/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

// The eleven salon nail shapes "New1".."New11" as shells of even thickness. Nail space: the
// origin is the middle of the cuticle, +x across the nail, +y towards the free edge, -z out of
// the nail; the nail bed is 1 unit wide (the nail object's scale sizes it to the finger). The
// underside follows a finger's curve. uv: u across, v along, over the painting texture with
// a two-texel margin.
struct NailShapeInfo {
    std::string name;      // "New1"
    std::string salonName; // "square"
};

const std::vector<NailShapeInfo>& NailShapes();
std::shared_ptr<Mesh> BuildNailShape(int index); // 0-based
