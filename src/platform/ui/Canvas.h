#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <vector>

class Graphic;
class RectTransform;

// A drawable element as its canvas sees it this frame, with what it inherits from its parents:
// the canvas groups' combined alpha and pointer blocking, and the clipping masks' rectangle.
struct CanvasElement {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool hasClip = false;
    Rect clip;                                 // world rectangle, when hasClip
    Matrix4x4 toWorld = Matrix4x4::identity(); // the element's local-to-world matrix
};

// The root of a screen-space overlay interface: its rectangle covers the screen (in canvas
// units, screen pixels divided by the scale of a CanvasScaler on the same object), and its
// elements draw in hierarchy order over every camera. Canvases draw by sortingOrder, lowest
// first; a canvas inside another one draws as part of its parent.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;

    // Enabled root canvases, lowest sortingOrder first (ties in the order they were enabled).
    static std::vector<Canvas*> rootCanvases();
    // Places every root canvas on the screen and runs the layout of its elements.
    static void ForceUpdateCanvases();

    bool isRootCanvas() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    RectTransform* rectTransform() const;
    // Places this canvas on the screen (a root only) and lays out its elements.
    void UpdateLayout();
    // Sizes a root canvas's rectangle to the screen (done when it is enabled and every layout).
    void PlaceOnScreen();
    // The drawable elements under this canvas in draw order (active and enabled ones), found in
    // one walk down the hierarchy.
    void CollectElements(std::vector<CanvasElement>& out) const;

    void Fields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<ObjectRef<Canvas>> enabled_;
};
