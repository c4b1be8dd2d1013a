#pragma once

// How much of the screen the whole hand or foot needs: the horizontal angle across its nails,
// a margin on each side included, and what a camera must do to show that angle at any shape.
class WholeModelView {
public:
    WholeModelView() = delete;

    static constexpr float kHandWidthDegrees = 38.0f;
    static constexpr float kFootWidthDegrees = 30.0f;
    // What a finger's close-up shows across at least: a landscape screen already shows more, a
    // tall one opens up so the nail and the finger's sides stay on the screen.
    static constexpr float kFingerWidthDegrees = 36.0f;

    static float WidthDegrees(bool hand) { return hand ? kHandWidthDegrees : kFootWidthDegrees; }
    // The vertical field of view under which widthDegrees spans exactly the width at aspect.
    static float FieldOfViewAcross(float widthDegrees, float aspect);
    // How many times further away a camera with this vertical field of view must be for
    // widthDegrees (as seen from where it is) to fit the width at aspect; 1 when it fits.
    static float PullBack(float widthDegrees, float fieldOfView, float aspect);
    // The vertical field of view that shows widthDegrees across the shorter side of any screen:
    // the model then takes the same pixels of a landscape and a portrait picture.
    static float FieldOfViewOnShorterSide(float widthDegrees, float aspect);
};
