/*
 * Passes a shadow-receiving plane to the backdrop's material each frame, and on disabling clears
 * the radius that marks it as present.
 */
#include "platform/render/ShadowCatcher.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Transform.h"

// Every frame: the plane moves with its transform, and a backdrop that swapped its picture
// (the photo screen's backgrounds) keeps the shadow.
void ShadowCatcher::LateUpdate() {
    Renderer* backdrop = background.get();
    if (backdrop == nullptr) {
        return;
    }
    const std::shared_ptr<Material> material = backdrop->material();
    if (!material) {
        return;
    }
    const Vector3 point = transform().position();
    const Vector3 normal = transform().forward().normalized();
    // The normal has unit length, so the fourth number is a distance: a plane at (0, 0, 5) facing
    // +z gives (0, 0, 1, -5), and points on it satisfy z - 5 = 0.
    material->SetColor(kPlane, Color(normal.x, normal.y, normal.z, -Vector3::Dot(normal, point)));
    material->SetColor(kCenter, Color(point.x, point.y, point.z, radius));
    material->SetColor(kColor, color);
    material->SetFloat(kSoftness, softness);
}

// The material outlives this component's updates, so the last plane would stay in it. The next
// LateUpdate writes the radius again.
void ShadowCatcher::OnDisable() {
    if (Renderer* backdrop = background.get()) {
        if (const std::shared_ptr<Material> material = backdrop->material()) {
            material->SetColor(kCenter, Color(0, 0, 0, 0));
        }
    }
}

void ShadowCatcher::Fields(FieldVisitor& visitor) {
    visitor.Field("background", background);
    visitor.Field("color", color);
    visitor.Field("softness", softness);
    visitor.Field("radius", radius);
}
