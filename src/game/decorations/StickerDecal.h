#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <memory>

class Mesh;
class MeshCollider;

// Lays a placed sticker on its nail's curve: a grid over the sticker's quad whose points are
// dropped along the sticker's forward axis onto the nail surface (layer 9 collider of the nail
// the sticker's holder hangs under) and lifted a hair off it. The grid is rebuilt only when the
// sticker's placement on the nail, or the nail's shape, changed. A sticker that is not on a nail
// (the template, the preview) keeps its flat quad.
class StickerDecal : public Behaviour {
public:
    // Grid cells per side; 8 x 8 follows the tightest nail curve within a pixel at close view.
    static constexpr int kCells = 8;
    // Gap between the nail surface and the decal, in world units (as the surface snap).
    static constexpr float kLift = 0.002f;

    // Rebuilds now when the placement changed; true when it did rebuild.
    bool Refresh();
    // The conformed mesh, or null while the sticker shows its flat quad.
    const Mesh* decalMesh() const { return mesh_.get(); }

protected:
    void LateUpdate() override;

private:
    MeshCollider* NailSurface() const;
    void Build(MeshCollider& surface);

    std::shared_ptr<Mesh> mesh_;
    Matrix4x4 builtFor_;
    const Mesh* builtSurface_ = nullptr;
    std::uint64_t builtSurfaceVersion_ = 0;
};
