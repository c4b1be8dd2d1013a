#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <vector>

class Mesh;

enum class LineTextureMode {
    Stretch, // u runs 0 ... 1 over the whole line
    Tile,    // u counts world units along the line, divided by the line's start width
};

// A strip through positions that always turns its face to the camera. Width and colour run
// from their start to their end values along the line's length; v runs 0 ... 1 across it. The
// material's "_MainTex" scale and offset move the texture along (the copy buttons' moving
// dashes). A new renderer has its own transparent "Sprite" material.
class LineRenderer : public Renderer {
public:
    LineRenderer();

    // Positions are world points, or points in the object's space when false.
    bool useWorldSpace = true;
    std::vector<Vector3> positions;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    LineTextureMode textureMode = LineTextureMode::Stretch;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New positions are at the origin.
    void SetPositionCount(int count);
    // Indices outside the line are ignored (reads give the origin).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColors(Color start, Color end);

    // The strip in world space as a camera at eye sees it (looking along viewForward; an
    // orthographic camera faces every point the same way). Null with fewer than two points.
    std::shared_ptr<const Mesh> BuildMesh(Vector3 eye, Vector3 viewForward, bool orthographic);

    void Fields(FieldVisitor& visitor) override;

private:
    std::shared_ptr<Mesh> mesh_;
};
