#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

class Camera;
class GameObject;
class Menu;
class RectTransform;

// The main menu's slowly turning preview of the chosen model (GlobalVariables::isModelNail),
// placed every frame in the part of the screen the menu card leaves free: beside the card on a
// wide screen, above it on a tall one, and sized to fill that space; only while its panel is open.
class MenuModelPreview : public Behaviour {
public:
    // One preview model: its object, its middle in its own space, how far it reaches from the
    // middle (world units at scale 1) and the turn that shows it best.
    struct Model {
        ObjectRef<GameObject> object;
        Vector3 centre;
        float radius = 4.0f;
        Vector3 rotation;
    };

    Model hand;
    Model foot;
    ObjectRef<RectTransform> card;
    // The preview shows while this panel is open (the gallery covers the screen otherwise).
    ObjectRef<Menu> shownWith;
    ObjectRef<Camera> camera;
    // The sway about the vertical axis: its amplitude and the length of one swing.
    float swayDegrees = 14.0f;
    float swaySeconds = 9.0f;
    // Screens at least this much wider than tall put the preview beside the card.
    static constexpr float kWideAspect = 1.15f;
    // Of the free space's smaller side, what the model's diameter fills.
    static constexpr float kFill = 0.82f;

    // The free part of a screen (pixels, y up) around a card's screen rectangle.
    static Rect FreeArea(float screenWidth, float screenHeight, const Rect& card);
    // The model stands this far from the camera, well inside the backdrop sphere, and is
    // scaled to its space instead of moved away.
    static constexpr float kDistance = 20.0f;
    // The scale at which a sphere of that radius, kDistance from a camera of that vertical
    // field of view, spans `pixels` on a screen `screenHeight` pixels tall.
    static float ScaleToFill(float radius, float pixels, float screenHeight, float fov);

    void Fields(FieldVisitor& visitor) override;

protected:
    void LateUpdate() override;

private:
    void Place(const Model& model, const Rect& area) const;
};
