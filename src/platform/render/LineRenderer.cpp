/*
 * Turns a list of points into a flat strip of triangles facing the camera. BuildMesh() takes the
 * points to world space, measures the distance along them, then places two vertices at each point,
 * one on either side. Nothing is cached between calls except the mesh object, so changes to the
 * public fields show at the next build.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace {

// Only the points are transformed; the widths are applied later in world space, so the object's
// scale does not change them.
std::vector<Vector3> WorldPoints(const LineRenderer& line) {
    if (line.useWorldSpace) {
        return line.positions;
    }
    const Matrix4x4 toWorld = line.transform().localToWorldMatrix();
    std::vector<Vector3> points;
    points.reserve(line.positions.size());
    for (const Vector3& p : line.positions) {
        points.push_back(toWorld.MultiplyPoint3x4(p));
    }
    return points;
}

// Distance along the line to each point.
std::vector<float> Lengths(const std::vector<Vector3>& points) {
    std::vector<float> lengths(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        lengths[i] = lengths[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    }
    return lengths;
}

// The line's direction at point i: along the neighbouring segments, so joints bend evenly.
Vector3 Tangent(const std::vector<Vector3>& points, std::size_t i) {
    const std::size_t before = i == 0 ? 0 : i - 1;
    const std::size_t after = std::min(i + 1, points.size() - 1);
    return (points[after] - points[before]).normalized();
}

} // namespace

LineRenderer::LineRenderer() {
    // Each line makes its own material, so moving one line's texture offset leaves the others
    // alone.
    auto material = std::make_shared<Material>("Sprite");
    material->name = "Line (Default)";
    material->renderQueue = Material::kTransparentQueue;
    SetSharedMaterial(std::move(material));
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; a smaller one drops points from the end.
    positions.resize(std::size_t(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) {
        positions[std::size_t(index)] = position;
    }
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[std::size_t(index)] : Vector3();
}

void LineRenderer::SetColors(Color start, Color end) {
    startColor = start;
    endColor = end;
}

// Returns the same mesh object each time with new contents, so a strip built for one camera must
// be used before building for the next.
std::shared_ptr<const Mesh> LineRenderer::BuildMesh(Vector3 eye, Vector3 viewForward,
                                                    bool orthographic) {
    if (positions.size() < 2) {
        return nullptr;
    }
    const std::vector<Vector3> points = WorldPoints(*this);
    const std::vector<float> lengths = Lengths(points);
    const float total = lengths.back();

    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // When all points coincide the total is 0, and the whole line takes its start values.
        const float t = total > 0.0f ? lengths[i] / total : 0.0f;
        const Vector3 toEye = orthographic ? -viewForward : (eye - points[i]).normalized();
        const Vector3 side = Vector3::Cross(Tangent(points, i), toEye).normalized();
        // Widths 2 and 4 at t = 0.5 give a width of 3, so 1.5 to each side.
        const float halfWidth = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        vertices.push_back(points[i] - side * halfWidth);
        vertices.push_back(points[i] + side * halfWidth);
        // Tiled, a point 6 units along a line of start width 2 gets u = 3; a zero start width
        // gives 0 instead of dividing.
        const float u = textureMode == LineTextureMode::Stretch
                            ? t
                            : (startWidth != 0.0f ? lengths[i] / startWidth : 0.0f);
        uv.push_back({u, 0.0f});
        uv.push_back({u, 1.0f});
        const Color c = Color::Lerp(startColor, endColor, t);
        colors.push_back(c);
        colors.push_back(c);
        if (i + 1 < points.size()) {
            const int k = static_cast<int>(i) * 2;
            // Point i owns vertices 2i and 2i + 1, so the first segment makes (0, 1, 3) and (0, 3,
            // 2). The last point starts no segment.
            triangles.insert(triangles.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
        }
    }
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>("Line strip");
    }
    mesh_->Clear();
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetUV(std::move(uv));
    mesh_->SetColors(std::move(colors));
    mesh_->SetTriangles(std::move(triangles));
    return mesh_;
}

void LineRenderer::Fields(FieldVisitor& visitor) {
    Renderer::Fields(visitor);
    visitor.Field("useWorldSpace", useWorldSpace);
    visitor.Field("positions", positions);
    visitor.Field("startWidth", startWidth);
    visitor.Field("endWidth", endWidth);
    visitor.Field("startColor", startColor);
    visitor.Field("endColor", endColor);
    visitor.Field("textureMode", textureMode);
}
