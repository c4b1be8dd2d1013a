#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture2D.h"

#include <memory>

class RenderTexture;
#include <vector>

// One textured, tinted rectangle in an element's local coordinates.
struct UiQuad {
    Rect position;
    Rect uv;
    Color color = Color::white();
};

// What one element draws: quads grouped by texture (an image has one group, a label one per
// glyph atlas page). Null texture draws plain colour; a part with a target shows what a camera
// drew into it.
struct UiGeometry {
    struct Part {
        std::shared_ptr<Texture2D> texture;
        std::vector<UiQuad> quads;
        std::shared_ptr<RenderTexture> target;
    };
    std::vector<Part> parts;

    // The group for texture, made when missing.
    std::vector<UiQuad>& PartFor(const std::shared_ptr<Texture2D>& texture) {
        for (Part& p : parts) {
            if (p.texture == texture && !p.target) {
                return p.quads;
            }
        }
        parts.push_back({texture, {}, nullptr});
        return parts.back().quads;
    }
    std::vector<UiQuad>& PartFor(const std::shared_ptr<RenderTexture>& target) {
        for (Part& p : parts) {
            if (p.target == target && !p.texture) {
                return p.quads;
            }
        }
        parts.push_back({nullptr, {}, target});
        return parts.back().quads;
    }
    void Clear() { parts.clear(); }
};
