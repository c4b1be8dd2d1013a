#pragma once

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <optional>

class Mesh;

// Draws a sprite as a quad in the object's x-y plane: sprite.rect / pixelsPerUnit world units
// wide and high, the pivot at the object's origin, facing a camera that looks along +z. The
// renderer's colour tints it; flips mirror it about the pivot. A new renderer has its own
// transparent "Sprite" material; the sprite's texture is shown through it without changing it.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    std::optional<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The quad for the current sprite, colour and flips; null without a sprite or texture.
    std::shared_ptr<const Mesh> GetQuad();
    // The first material with the sprite's texture as "_MainTex"; null without a material.
    const Material* GetDrawMaterial();

    void Fields(FieldVisitor& visitor) override;

private:
    struct QuadKey {
        Rect rect;
        Vector2 pivot;
        float pixelsPerUnit = 0.0f;
        int textureWidth = 0;
        int textureHeight = 0;
        Color color;
        bool flipX = false;
        bool flipY = false;
        bool operator==(const QuadKey&) const = default;
    };

    std::shared_ptr<Mesh> quad_;
    std::optional<QuadKey> quadKey_;
    Material drawMaterial_;
};
