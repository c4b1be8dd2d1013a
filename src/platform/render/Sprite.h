#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <string>

// A picture cut from a texture: rect is in the texture's pixels (origin bottom-left), pivot is
// normalised within rect.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};
