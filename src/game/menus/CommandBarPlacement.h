#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

class RectTransform;

// How far a floating bar's screen rectangle must move to lie inside a screen of the given
// size, with margin pixels to spare on every side. A bar wider or taller than the room left
// keeps its left or bottom edge at the margin.
Vector2 ShiftInsideScreen(const Rect& bar, Vector2 screen, float margin);

// Puts an interface element's pivot at a screen point (the overlay canvas's world space is the
// screen in pixels) through its anchored position, so that the canvas layout keeps it there.
void PlaceRectAt(RectTransform& rect, Vector2 screenPoint);
