#pragma once

#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Task.h"

#include <cstdint>

class Camera;
class GameObject;

// The editor camera: zooms to a tapped finger (or toe) and back out. For the hand it moves and
// turns its rig and rolls itself inside it (Movement); for the foot it moves the rig and turns
// itself (Movement2). The selected nail becomes the only one painting and sticker rays can hit.
class AnimationSaka : public Behaviour {
public:
    // Finger colliders the taps are tested against.
    static constexpr int kFingerLayer = 12;
    static constexpr float kRayLength = 500.0f;

    bool isPositionChange = false;
    float smoothing = 0.5f;
    float testX = 0.0f;
    float testY = 0.1f;
    float testZ = 0.0f;
    Vector3 testTarget;
    // Easing of the foot move over [0, 1]; the scene supplies the real curve.
    AnimationCurve animationCurve{{0.0f, 0.0f}, {1.0f, 1.0f}};
    float endTime = 1.0f;

    std::int32_t Target() const { return targetIndex_; }
    // Starts the camera move to target index v; the current target does nothing.
    void SetTarget(std::int32_t v);

    Vector3 target() const { return target_; }
    float targetAngle() const { return targetAngle_; }
    float currentAngle() const { return currentAngle_; }
    float targetFieldOfView() const { return targetFieldOfView_; }
    // The whole view's vertical field of view: the table's, or wider when the screen is too
    // narrow for the whole hand.
    float WholeViewFieldOfView() const;
    // A finger's close-up: the nail shape's field of view, opened up on a tall screen.
    float FingerViewFieldOfView(const std::string& shape) const;
    // Where the foot's rig shows the whole foot: tablePosition, or further back on screens too
    // narrow for the whole foot.
    Vector3 WholeFootRigPosition(Vector3 tablePosition) const;

    GameObject* RaycastFunction(Vector3 screenPoint) const;
    void SetLayerPrst(bool isActive, std::int32_t index);
    void DisableLayerAllPrst();
    void DisableColiderNokti();
    void SetColiderNokat(std::int32_t index);
    void TestPositionChange();

    Task Movement(Vector3 destination);
    Task Movement2(Vector3 destination);

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<AnimationSaka>& r);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void FollowScreenShape();
    void PlaceWholeFoot();
    bool TapsIgnored() const;
    void OnRelease();
    void TargetHand(std::int32_t v);
    void TargetFoot(std::int32_t v);
    Vector3 LookPoint() const;
    void SetHandColliderEnabled(bool enabled) const;

    ObjectRef<GameObject> clickedItem_;
    ObjectRef<GameObject> releasedItem_;
    std::int32_t targetIndex_ = 0;
    Vector3 target_;
    float targetAngle_ = 0.0f;
    float currentAngle_ = 360.0f;
    float targetFieldOfView_ = 27.0f;
    ObjectRef<GameObject> targetObject_;
    // The foot's move runs; the screen's aspect its whole view was placed for.
    bool footMoving_ = false;
    float wholeFootAspect_ = 0.0f;
};
