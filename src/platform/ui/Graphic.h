#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UiGeometry.h"

class Canvas;
class RectTransform;

// Something an interface element draws: its colour, whether it catches the pointer, and the
// quads it fills its rectangle with. Selectables tint it through tint, which multiplies the
// colour without changing what the scene file set.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    Color tint = Color::white();

    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const;
    // The nearest canvas up the parents.
    Canvas* canvas() const;

    // The colour drawn: colour x tint.
    Color drawColor() const { return color * tint; }
    // Adds this element's quads, in local coordinates, to geometry.
    virtual void Populate(UiGeometry& geometry) = 0;
    // True when a pointer at the world point should hit this element (it lies in the rectangle).
    virtual bool Raycast(Vector2 worldPoint) const;

    void Fields(FieldVisitor& visitor) override;

protected:
    Graphic() = default;
};
