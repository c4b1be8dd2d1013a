#pragma once

#include <string>

class Scene;

// The development scene: a camera, a light, a few lit meshes and the five nail quads of the
// painting chain on the nail layer, with the painter, its brush presets and the input gate.
// Dragging over a quad paints it with the current brush.
//
// The camera is orthographic with one world unit per screen pixel at a 720-pixel-high screen.
// At 1280 x 720, quad k (0 ... 4) covers screen x 60 + 240k ... 260 + 240k and y 200 ... 400,
// and its painting pixel (x, y) lies under screen point
// (60 + 240k + (x + 0.5) * 200 / 512, 200 + (y + 0.5) * 200 / 512).
class DevScene {
public:
    static constexpr const char* kName = "DevScene";
    static constexpr int kNailLayer = 8;
    static constexpr float kQuadSize = 200.0f;
    static constexpr float kQuadSpacing = 240.0f;
    static constexpr float kQuadCentreY = -60.0f;

    // Builds the scene's objects into the runtime's active scene. Sets the process flags the
    // painter reads (hand model, Brush mode) first.
    static void Build();
    // Registers the scene's own component type; the game's come from RegisterAllComponents().
    static void RegisterComponents();
};
