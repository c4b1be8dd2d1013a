#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

class ActorControl;
class Camera;
class Menu;

// Frames a story character with its own orthographic camera. On a screen at least as wide as
// high the camera shows wideSize units up and down from the stage's middle and the actor stands
// where SetXPosition puts it, at the screen's edge. On a tall screen the edge is too close for
// that, so the camera widens to tallSize and moves until the actor's feet (its local origin)
// land at tallPlace, given in fractions of the screen. The camera draws only while shownWith
// (when set) is open.
class ActorStage : public Behaviour {
public:
    ObjectRef<ActorControl> actor;
    ObjectRef<Camera> stageCamera;
    ObjectRef<Menu> shownWith;
    float wideSize = 5.0f;
    float tallSize = 12.0f;
    Vector2 tallPlace{0.3f, 0.08f};

    // The camera's x and y (in the stage's space) that show a point at place (fractions of the
    // view) with a view size half-height and aspect width / height.
    static Vector2 CameraFor(Vector3 point, Vector2 place, float size, float aspect);

    void Fields(FieldVisitor& visitor) override;

protected:
    void LateUpdate() override;

private:
    void Frame(int width, int height);

    int framedWidth_ = 0;
    int framedHeight_ = 0;
};
