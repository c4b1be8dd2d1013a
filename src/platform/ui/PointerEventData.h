#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectRef.h"

#include <vector>

// The state of the one pointer (touch 0 or the mouse) as handlers see it, in screen pixels.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;                              // since the previous frame
    Vector2 pressPosition;                      // where the current press began
    Vector2 scrollDelta;                        // wheel steps this frame, y > 0 forward
    ObjectRef<GameObject> pointerEnter;         // the element under the pointer
    ObjectRef<GameObject> pointerPress;         // the object that took the press (down or click)
    ObjectRef<GameObject> rawPointerPress;      // the element hit by the press
    ObjectRef<GameObject> pointerDrag;          // the object that would take a drag
    std::vector<ObjectRef<GameObject>> hovered; // pointerEnter and the parents it entered
    bool eligibleForClick = false;
    bool dragging = false;
    // A potential-drag handler may clear it to start dragging at the first movement.
    bool useDragThreshold = true;
    int clickCount = 0;
};
