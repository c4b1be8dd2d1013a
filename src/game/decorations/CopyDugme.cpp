/*
 * Redraws a two-point line from this object towards endPosition on each Update and scrolls its
 * texture so the dashes move.
 */
#include "game/decorations/CopyDugme.h"

#include "platform/math/Vector2.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"

Vector3 CopyDugme::LineStart(Vector3 from, Vector3 to) {
    const float d = Vector3::Distance(from, to);
    // Lerp takes a fraction, so the gap is divided by the distance: at d = 3 it is 0.3, which is
    // 0.9 units.
    return Vector3::Lerp(from, to, 0.9f / d);
}

Vector3 CopyDugme::LineEnd(Vector3 from, Vector3 to) {
    const float d = Vector3::Distance(from, to);
    return Vector3::Lerp(to, from, 0.9f / (d - 0.1f));
}

void CopyDugme::Start() {
    endPosition = transform().position();
}

void CopyDugme::Update() {
    auto* line = GetComponent<LineRenderer>();
    if (line == nullptr) {
        return;
    }
    const Vector3 current = transform().position();
    const float d = Vector3::Distance(current, endPosition);
    // The step is per Update, not per second; 0.99 becomes 1.02 and wraps to 0.02.
    offset += 0.03f;
    if (offset > 1.0f) {
        offset -= 1.0f;
    }
    if (const std::shared_ptr<Material> material = line->material()) {
        material->SetMainTextureOffset(Vector2(offset, 0.0f));
        // Tiling grows with the distance, so dashes keep their size: 2 units give 3 repeats.
        material->SetMainTextureScale(Vector2(1.5f * d, 1.0f));
    }
    line->SetPositionCount(2);
    line->SetPosition(0, LineStart(current, endPosition));
    line->SetPosition(1, LineEnd(current, endPosition));
}

void CopyDugme::Fields(FieldVisitor& visitor) {
    visitor.Field("endPosition", endPosition);
    visitor.Field("offset", offset);
}
