#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Mesh;

// What one shadow map was drawn from: the light's direction and each caster's mesh, version,
// sub-mesh and transform. Equal sets draw the same map, so a device redraws it only when the
// set changes. Mesh versions are unique in the process, so a mesh freed and another made at
// its address never compare equal.
struct GlShadowCasters {
    struct Caster {
        const Mesh* mesh = nullptr;
        std::uint64_t version = 0;
        int subMesh = 0;
        Matrix4x4 localToWorld;

        bool operator==(const Caster&) const = default;
    };

    Vector3 lightDirection;
    std::vector<Caster> casters;

    bool operator==(const GlShadowCasters&) const = default;

    // The same casters in the same places, though some meshes changed their vertices (a skinned
    // model's idle animation).
    bool SamePlaces(const GlShadowCasters& other) const {
        if (lightDirection != other.lightDirection || casters.size() != other.casters.size()) {
            return false;
        }
        for (std::size_t i = 0; i < casters.size(); ++i) {
            const Caster& a = casters[i];
            const Caster& b = other.casters[i];
            if (a.mesh != b.mesh || a.subMesh != b.subMesh || !(a.localToWorld == b.localToWorld)) {
                return false;
            }
        }
        return true;
    }
};
