/*
 * Looks up the element's RectTransform and canvas afresh on each call and hit-tests the pointer
 * against that rectangle; with a plain Transform the hit test is false rather than an error.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/FieldVisitor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>(); // only the Transform can be one
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(Vector2 worldPoint) const {
    const RectTransform* rt = rectTransform();
    return rt != nullptr && rt->ContainsWorldPoint(worldPoint);
}

void Graphic::Fields(FieldVisitor& visitor) {
    visitor.Field("color", color);
    visitor.Field("raycastTarget", raycastTarget);
}
