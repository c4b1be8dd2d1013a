#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <vector>

class RectTransform;

// Where a rectangle sits: its anchors, its position from them, its size and its pivot.
struct RectPlacement {
    ObjectRef<RectTransform> target;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Vector2 pivot;

    static RectPlacement Of(RectTransform& rect);
    void ApplyTo(RectTransform& rect) const;
    void Fields(FieldVisitor& visitor);
};

// Moves the listed rectangles to their portrait places while the screen is taller than wide and
// back to the scene file's places otherwise, checked every frame so a resized window follows.
// The places come from the scene file, one record per rectangle; the item list, which the
// scroll manager places for each mode, is placed again when the aspect changes. A panel whose
// animator drives its vertical position is lifted through its pivot (and, for a stretched one,
// its size), which the animator leaves alone.
class AspectLayout : public Behaviour {
public:
    std::vector<RectPlacement> portrait;

    // True while the screen is taller than wide.
    static bool IsPortrait();
    bool portraitApplied() const { return applied_ == Applied::Portrait; }

    void Fields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Update() override;

private:
    enum class Applied { None, Landscape, Portrait };

    void Apply(bool portrait);

    std::vector<RectPlacement> landscape_;
    Applied applied_ = Applied::None;
};
