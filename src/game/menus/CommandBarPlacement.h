#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

// How far a floating bar's screen rectangle must move to lie inside a screen of the given
// size, with margin pixels to spare on every side. A bar wider or taller than the room left
// keeps its left or bottom edge at the margin.
Vector2 ShiftInsideScreen(const Rect& bar, Vector2 screen, float margin);
