/*
 * Turns a sprite into a four-vertex mesh and a material that shows its texture. GetQuad rebuilds
 * the mesh only when a value that shapes it has changed, while GetDrawMaterial refreshes its copy
 * of the shared material on each call.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Mesh.h"
#include "platform/scene/FieldVisitor.h"

namespace {

// Needs a sprite with a texture, which GetQuad checks first. The pivot lands on the origin: a 200
// by 100 pixel rect at 100 pixels per unit with pivot (0.25, 0.5) spans x from -0.5 to 1.5 and y
// from -0.5 to 0.5. With flipX the x edges become 0.5 and -1.5 while the texture coordinates stay,
// which mirrors the picture.
void BuildQuad(Mesh& mesh, const Sprite& sprite, Color color, bool flipX, bool flipY) {
    const Rect& r = sprite.rect;
    // A zero or negative scale falls back to the default of Sprite, which also avoids a division
    // by zero.
    const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
    const float fx = flipX ? -1.0f : 1.0f;
    const float fy = flipY ? -1.0f : 1.0f;
    const float x0 = -sprite.pivot.x * r.width / ppu * fx;
    const float x1 = (1.0f - sprite.pivot.x) * r.width / ppu * fx;
    const float y0 = -sprite.pivot.y * r.height / ppu * fy;
    const float y1 = (1.0f - sprite.pivot.y) * r.height / ppu * fy;
    const float tw = static_cast<float>(sprite.texture->width());
    const float th = static_cast<float>(sprite.texture->height());
    const float u0 = r.xMin() / tw;
    const float u1 = r.xMax() / tw;
    const float v0 = r.yMin() / th;
    const float v1 = r.yMax() / th;

    mesh.Clear();
    mesh.SetVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    mesh.SetUV({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    mesh.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh.SetColors({color, color, color, color});
    // Clockwise for a camera looking along +z. A single flip reverses the winding; both together
    // restore it.
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
}

} // namespace

SpriteRenderer::SpriteRenderer() {
    auto material = std::make_shared<Material>("Sprite");
    material->name = "Sprite (Default)";
    material->renderQueue = Material::kTransparentQueue;
    SetSharedMaterial(std::move(material));
}

std::shared_ptr<const Mesh> SpriteRenderer::GetQuad() {
    if (!sprite || !sprite->texture) {
        return nullptr;
    }
    // The texture counts only by its size, because the quad depends on it just for the texture
    // coordinates. Another texture of equal size reuses the mesh.
    const QuadKey key{sprite->rect,
                      sprite->pivot,
                      sprite->pixelsPerUnit,
                      sprite->texture->width(),
                      sprite->texture->height(),
                      color,
                      flipX,
                      flipY};
    if (!quad_ || quadKey_ != key) {
        if (!quad_) {
            quad_ = std::make_shared<Mesh>("Sprite quad");
        }
        // The same Mesh object is refilled, so a pointer returned earlier shows the new quad too.
        BuildQuad(*quad_, *sprite, color, flipX, flipY);
        quadKey_ = key;
    }
    return quad_;
}

// A copy per draw, so edits to the shared material show at once and never see the sprite.
const Material* SpriteRenderer::GetDrawMaterial() {
    const std::shared_ptr<Material> shared = sharedMaterial();
    if (!shared) {
        return nullptr;
    }
    // The returned pointer refers to this member, so the next call overwrites what an earlier
    // caller was given.
    drawMaterial_ = *shared;
    drawMaterial_.SetMainTexture(sprite ? sprite->texture : nullptr);
    return &drawMaterial_;
}

void SpriteRenderer::Fields(FieldVisitor& visitor) {
    Renderer::Fields(visitor);
    visitor.Field("sprite", AssetRefField(sprite));
    visitor.Field("color", color);
    visitor.Field("flipX", flipX);
    visitor.Field("flipY", flipY);
}
