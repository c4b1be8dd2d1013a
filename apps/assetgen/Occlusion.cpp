/*
 * Darkens vertices by comparing the distance walked along the normal with the field's distance
 * there; the mesh needs its normals first, and its colours are replaced.
 */
#include "Occlusion.h"

#include <algorithm>

void BakeOcclusion(Mesh& mesh, const DistanceField& field, float step) {
    constexpr int kSteps = 5;
    constexpr float kStrength = 0.7f;
    constexpr float kFloor = 0.55f; // creases stay readable, never black
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    std::vector<Color> colours;
    colours.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        float blocked = 0.0f, weight = 0.5f;
        for (int k = 1; k <= kSteps; ++k) {
            const float along = step * static_cast<float>(k);
            const float d = field(positions[i] + normals[i] * along);
            // On open flat ground d equals along and nothing is added. A first sample at half that
            // distance adds 0.5 * 0.5 = 0.25, leaving 0.825 open. step must be above zero.
            blocked += weight * std::max(0.0f, along - d) / along;
            weight *= 0.6f;
        }
        const float open = std::clamp(1.0f - kStrength * blocked, kFloor, 1.0f);
        colours.emplace_back(open, 1.0f, 1.0f, 1.0f);
    }
    mesh.SetColors(std::move(colours));
}
