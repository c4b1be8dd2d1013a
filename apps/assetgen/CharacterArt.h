#pragma once

#include "platform/math/Vector2.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

// The two story figures, drawn as flat cut-out parts in figure units: x across, y up, the
// origin between the feet. Each part lies in its own rectangle of the figure and follows one
// bone, or for the body a blend of the spine bones by height.
struct CharacterPart {
    std::string name;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the part's rectangle, figure units
    std::string bone;                     // empty: weighted along the spine by height
    // Draws the part on a context already in figure units (y up).
    std::function<void(cairo_t*)> draw;
};

// A bone of the figure: its place in the figure at rest and its parent ("" for the root).
struct CharacterBone {
    std::string name;
    std::string parent;
    Vector2 at;
};

// One figure: its bones, the body parts in drawing order and the accessories (each its own
// object under "SPRITE_MESHES", drawn over the body), and the helmet sprite if it has one.
struct CharacterFigure {
    std::string name;
    bool isMan = false;
    std::vector<CharacterBone> bones;
    std::vector<CharacterPart> body;
    std::vector<CharacterPart> accessories;
    std::vector<CharacterPart> sprites; // drawn as sprites on a bone (the helmet)
};

CharacterFigure HostFigure();    // "Me": the salon host
CharacterFigure PartnerFigure(); // "Pell": her partner, who may wear the helmet
