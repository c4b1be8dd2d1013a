#pragma once

#include "platform/math/Rect.h"
#include "platform/scene/Behaviour.h"

#include <optional>

class GameObject;

// Hides what its children draw outside its rectangle, and keeps the pointer from hitting them
// there. Nested masks clip to the intersection.
class RectMask2D : public Behaviour {
public:
    // The world rectangle everything drawn by go is clipped to; nullopt when no mask is above it.
    // An empty intersection gives an empty rectangle.
    static std::optional<Rect> ClipRectFor(const GameObject& go);
};
