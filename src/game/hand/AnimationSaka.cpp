/*
 * Moves the camera between the view of the whole hand or foot, which is target 0, and close views
 * of single fingers or toes. LateUpdate reads a tap, and when press and release hit the same
 * finger SetTarget stores the new target, prepares nails, masks and colliders for it and starts a
 * coroutine: Movement for the hand, Movement2 for the foot. The hand fits narrow screens by
 * widening the field of view, the foot by moving the rig back. The camera's parent is the rig that
 * carries the position, so most moves need both. While target 0 is in view, FollowScreenShape
 * refits it when the aspect ratio changes.
 */
#include "game/hand/AnimationSaka.h"

#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/decorations/Jewelovanje.h"
#include "game/decorations/Stikerovanje.h"
#include "game/hand/RotacijaRuke.h"
#include "game/hand/SakaBase.h"
#include "game/hand/WholeModelView.h"
#include "game/menus/MenuManager.h"
#include "game/menus/ModeManager.h"
#include "game/painting/Farbanje.h"
#include "game/painting/PatternStencilCreator.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/log/Debug.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

using NailMode = GlobalEnum::NailMode;

struct FingerName {
    std::string_view hand;
    std::string_view foot;
};

// The position in this table plus one is the finger number used everywhere else, for camera
// places, nails and colliders, so the order must not change. Hand and foot names share a row
// because the number means the same digit on both.
constexpr std::array<FingerName, 5> kFingers = {{{"ThumbFinger1_R", "Leg_Toe_Thumb01_R"},
                                                 {"IndexFinger1_R", "Leg_Toe_Index01_R"},
                                                 {"MiddleFinger1_R", "Leg_Toe_Middle01_R"},
                                                 {"RingFinger1_R", "Leg_Toe_Ring01_R"},
                                                 {"PinkyFinger1_R", "Leg_Toe_Pinky01_R"}}};

// 1 ... 5 for a finger or toe collider's name, else 0.
std::int32_t FingerOf(std::string_view name) {
    for (std::size_t i = 0; i < kFingers.size(); ++i) {
        if (name == kFingers[i].hand || name == kFingers[i].foot) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    return 0;
}

// Accepts null and passes it on, so a lookup that failed can be handed in directly.
GameObject* FirstChild(const GameObject* object) {
    if (object == nullptr || object->transform().childCount() == 0) {
        return nullptr;
    }
    return &object->transform().GetChild(0)->gameObject();
}

// Does nothing when the hand or its animator is absent from the scene.
void SetHandTrigger(std::string_view trigger) {
    GameObject* hand = GameObject::Find("3DHand");
    if (Animator* animator = hand != nullptr ? hand->GetComponent<Animator>() : nullptr) {
        animator->SetTrigger(trigger);
    }
}

// Moves value towards goal by at most step, stopping on it.
float StepTowards(float value, float goal, float step) {
    // Returning the goal itself, not a sum near it, matters: FollowScreenShape compares the field
    // of view with its target for exact equality. From 30 towards 31 with a step of 4 the result
    // is 31; from 30 towards 20 with a step of 2 it is 28.
    if (std::fabs(goal - value) <= step) {
        return goal;
    }
    return value < goal ? value + step : value - step;
}

void ResetHandRotation() {
    GameObject* pivot = GameObject::Find("femaleHandNUL");
    if (RotacijaRuke* rotation = pivot != nullptr ? pivot->GetComponent<RotacijaRuke>() : nullptr) {
        rotation->ResetRotate();
    }
}

} // namespace

void AnimationSaka::Fields(FieldVisitor& visitor) {
    visitor.Field("isPositionChange", isPositionChange);
    visitor.Field("smoothing", smoothing);
    visitor.Field("testX", testX);
    visitor.Field("testY", testY);
    visitor.Field("testZ", testZ);
    visitor.Field("testTarget", testTarget);
    visitor.Field("animationCurve", animationCurve);
    visitor.Field("endTime", endTime);
}

void AnimationSaka::RegisterMethods(MethodRegistry<AnimationSaka>& r) {
    r.Method("DisableLayerAllPrst", &AnimationSaka::DisableLayerAllPrst);
    r.Method("TestPositionChange", &AnimationSaka::TestPositionChange);
}

// On a narrow screen the whole hand's view opens up until the thumb and the little finger fit.
float AnimationSaka::WholeViewFieldOfView() const {
    const Camera* camera = GetComponent<Camera>();
    const float aspect = camera != nullptr ? camera->aspect() : 1.0f;
    // The larger value wins, so the screen's shape can widen the view from the table but never
    // narrow it. Without a camera an aspect of 1 is assumed.
    return std::max(ParserPlacement::getFieldOfView("saka"),
                    WholeModelView::FieldOfViewAcross(WholeModelView::kHandWidthDegrees, aspect));
}

// Same rule as for the whole hand, but the table value depends on the nail shape and the width to
// fit is that of one finger.
float AnimationSaka::FingerViewFieldOfView(const std::string& shape) const {
    const Camera* camera = GetComponent<Camera>();
    const float aspect = camera != nullptr ? camera->aspect() : 1.0f;
    return std::max(ParserPlacement::getFieldOfView(shape),
                    WholeModelView::FieldOfViewAcross(WholeModelView::kFingerWidthDegrees, aspect));
}

// The foot camera keeps its field of view (the toe views are framed by it), so on a narrow
// screen the whole foot's view backs away from its look point along the line of sight until
// the big and the little toe fit.
Vector3 AnimationSaka::WholeFootRigPosition(Vector3 tablePosition) const {
    const Camera* camera = GetComponent<Camera>();
    const Transform* rig = transform().parent();
    const GameObject* focus = ParserPlacement::getSakaObject(0);
    if (camera == nullptr || rig == nullptr || focus == nullptr) {
        return tablePosition;
    }
    const float back = WholeModelView::PullBack(WholeModelView::kFootWidthDegrees,
                                                camera->fieldOfView, camera->aspect());
    // At 1 or below the screen already shows enough and the table position is returned unchanged,
    // so the rig is never brought closer than the table says.
    if (back <= 1.0f) {
        return tablePosition;
    }
    const Transform* room = rig->parent();
    const Vector3 world = focus->transform().position();
    // The table position is local to the rig's parent, so the look point has to be brought into
    // that same space before the two are subtracted. Without a parent, world and local space are
    // the same.
    const Vector3 look = room != nullptr ? room->InverseTransformPoint(world) : world;
    // Scales the distance from the look point and keeps the direction: a table position 2 units
    // away with a factor of 1.5 ends up 3 units away on the same line.
    return look + (tablePosition - look) * back;
}

void AnimationSaka::PlaceWholeFoot() {
    Transform* rig = transform().parent();
    const Camera* camera = GetComponent<Camera>();
    const GameObject* focus = ParserPlacement::getSakaObject(0);
    if (rig == nullptr || camera == nullptr || focus == nullptr) {
        return;
    }
    // The rig moves first because the rotation is worked out from the camera's resulting world
    // position; the other way round it would aim from the old place.
    rig->SetLocalPosition(WholeFootRigPosition(ParserPlacement::getCameraVector(0)));
    transform().SetRotation(
        Quaternion::LookRotation(focus->transform().position() - transform().position()));
    // Remembers the aspect this placement was made for, so FollowScreenShape does not repeat it
    // every frame.
    wholeFootAspect_ = camera->aspect();
}

// The scene places the rig at the whole view; the screen decides how wide (the hand) or how
// far back (the foot) it must be.
void AnimationSaka::Start() {
    Camera* camera = GetComponent<Camera>();
    // Only the instance that the rest of the game uses as its camera controller sets up the view.
    if (GlobalVariables::GetAnimationSaka() != this || camera == nullptr) {
        return;
    }
    if (GlobalVariables::isModelNail) {
        // The target is set together with the camera's value. FollowScreenShape takes their being
        // equal as the sign that no zoom is running.
        targetFieldOfView_ = WholeViewFieldOfView();
        camera->fieldOfView = targetFieldOfView_;
    } else {
        // A screen the scene was framed for keeps the scene's placement exactly.
        wholeFootAspect_ = camera->aspect();
        if (WholeModelView::PullBack(WholeModelView::kFootWidthDegrees, camera->fieldOfView,
                                     wholeFootAspect_) > 1.0f) {
            PlaceWholeFoot();
        }
    }
}

// ---------------------------------------------------------------- taps

// A screen that changes shape while the whole model is in view (a window resized, a phone
// turned) gets the whole view's width (the hand) or distance (the foot) again once the camera
// has arrived.
void AnimationSaka::FollowScreenShape() {
    Camera* camera = GetComponent<Camera>();
    // Close views are not refitted; the next SetTarget computes their field of view afresh.
    if (targetIndex_ != 0 || camera == nullptr) {
        return;
    }
    if (!GlobalVariables::isModelNail) {
        // During a move Movement2 owns the rig's position, so a change of shape waits until it
        // ends. It is not lost, because the remembered aspect still differs then.
        if (!footMoving_ && camera->aspect() != wholeFootAspect_) {
            PlaceWholeFoot();
        }
        return;
    }
    // A difference means that Movement is still stepping the field of view, and writing it here
    // would make the zoom jump.
    if (camera->fieldOfView != targetFieldOfView_) {
        return;
    }
    targetFieldOfView_ = WholeViewFieldOfView();
    camera->fieldOfView = targetFieldOfView_;
}

// Without a menu manager the zoom test is skipped and taps stay possible. With one, taps count
// only while it reports the zoomed-out state.
bool AnimationSaka::TapsIgnored() const {
    const NailMode mode = GlobalVariables::nailMode;
    const MenuManager* menu = SC::menuManager.get();
    return mode == NailMode::SkinColor || mode == NailMode::NailShape ||
           ModeManager::mode == ModeManager::kRings || (menu != nullptr && !menu->zoomedOut) ||
           GlobalVariables::clickedOnGUI || mode == NailMode::Ring || mode == NailMode::Tattoo;
}

void AnimationSaka::LateUpdate() {
    if (isPositionChange) {
        // Cleared before the call, so setting the flag triggers exactly one test.
        isPositionChange = false;
        TestPositionChange();
    }
    // Runs before the tap check because the screen can change shape in modes that ignore taps too.
    FollowScreenShape();
    if (TapsIgnored()) {
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        Debug::Log("GET MOUSE DOWN");
        clickedItem_ = RaycastFunction(Input::mousePosition());
    }
    // Not "else": a click shorter than a frame brings its press and its release together.
    if (Input::GetMouseButtonUp(0)) {
        OnRelease();
    }
}

void AnimationSaka::OnRelease() {
    releasedItem_ = RaycastFunction(Input::mousePosition());
    // Press and release must hit colliders of the same name, so sliding off a finger before
    // letting go cancels the tap.
    if (clickedItem_ && releasedItem_ && clickedItem_->name == releasedItem_->name) {
        const std::int32_t finger = FingerOf(releasedItem_->name);
        if (finger != 0) {
            SetTarget(finger);
            // SetTarget comes first, since Zoom is given the index it has just stored.
            if (SC::menuManager) {
                SC::menuManager->Zoom(targetIndex_);
            }
        }
    }
    // Forgotten after every release, so a release without a new press on a finger selects nothing.
    clickedItem_ = nullptr;
}

GameObject* AnimationSaka::RaycastFunction(Vector3 screenPoint) const {
    const Camera* camera = GetComponent<Camera>();
    if (camera == nullptr) {
        Debug::LogError("AnimationSaka: no camera on '" + gameObject().name + "'");
        return nullptr;
    }
    RaycastHit hit;
    // Only the finger layer is tested, so other colliders in front of a finger do not block the
    // tap.
    if (!Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, kRayLength,
                          1 << kFingerLayer)) {
        return nullptr;
    }
    return hit.gameObject();
}

// ---------------------------------------------------------------- targets

void AnimationSaka::SetTarget(std::int32_t v) {
    // Choosing the current target again changes nothing and does not restart its move.
    if (v == targetIndex_) {
        return;
    }
    Debug::Log("Ste value : " + std::to_string(v));
    targetIndex_ = v;
    target_ = ParserPlacement::getCameraVector(v);
    // The added full turn leaves the orientation unchanged. Movement compares this number with
    // currentAngle_ without wrapping, so both have to be counted in the same turn.
    targetAngle_ = ParserPlacement::GetCameraRotation(v) + 360.0f;
    if (GlobalVariables::isModelNail) {
        TargetHand(v);
        // An earlier move must be stopped first, or two coroutines would pull the rig towards
        // different places. A stopped Movement leaves the hand's collider off, and the new one
        // switches it on again when it arrives.
        StopCoroutine("Movement");
        StartCoroutine("Movement", Movement(target_));
    } else {
        TargetFoot(v);
        if (v == 0) {
            // Only the whole view is adapted to the screen. Recording the aspect here tells
            // FollowScreenShape that the coming position already fits, so it does not place the
            // rig again on arrival.
            target_ = WholeFootRigPosition(target_);
            if (const Camera* camera = GetComponent<Camera>()) {
                wholeFootAspect_ = camera->aspect();
            }
        }
        StopCoroutine("Movement2");
        StartCoroutine("Movement2", Movement2(target_));
    }
}

void AnimationSaka::TargetHand(std::int32_t v) {
    // These two targets keep the previous field of view and look object; only the camera place and
    // roll set by SetTarget change.
    if (v == 6 || v == 7) {
        ResetHandRotation();
        return;
    }
    if (v >= 1 && v <= 5) {
        targetFieldOfView_ = FingerViewFieldOfView(SakaBase::sakaItem->noktiShape);
        if (SC::farbanje) {
            // Painting counts nails from 0 while targets count from 1, so target 3 is nail 2. The
            // stencil creator takes the target number itself.
            SC::farbanje->SetNokatZaFrabanje(v - 1);
        }
        if (SC::patternStencilCreator &&
            GlobalVariables::nailMode == GlobalEnum::NailMode::Stencil) {
            SC::patternStencilCreator->SetTempNokat(v);
        }
        // All nail colliders go off before the chosen one goes on, so just that nail can be hit.
        // The mask layers below follow the same pattern.
        DisableColiderNokti();
        SetColiderNokat(v);
        for (std::int32_t i = 1; i <= 5; ++i) {
            SetLayerPrst(false, i);
        }
        SetLayerPrst(true, v);
        SetHandTrigger("Spread");
        ResetHandRotation();
    } else if (v == 0) {
        targetFieldOfView_ = WholeViewFieldOfView();
        if (SC::patternStencilCreator) {
            SC::patternStencilCreator->ResetMeshePatterns();
        }
        SetHandTrigger("Poza1");
    }
    // LookPoint reads this every frame of the move. It becomes null when the target has no object
    // or no child, and the look point then falls back to the camera's own position.
    targetObject_ = FirstChild(ParserPlacement::getSakaObject(v));
}

void AnimationSaka::TargetFoot(std::int32_t v) {
    if (Animation* clips = GetComponent<Animation>()) {
        // A clip still playing on the camera could overwrite the pose that Movement2 is about to
        // set.
        clips->Stop();
    }
    if (v >= 1 && v <= 5) {
        if (SC::farbanje) {
            SC::farbanje->SetNokatZaFrabanje(v - 1);
        }
        if (SC::patternStencilCreator) {
            // Patterns are reset before a new nail is named, so those of the previous toe are gone
            // when the stencil creator turns to this one. Targets outside 1 to 5 only get the
            // reset.
            SC::patternStencilCreator->ResetMeshePatterns();
            if (GlobalVariables::nailMode == GlobalEnum::NailMode::Stencil) {
                SC::patternStencilCreator->SetTempNokat(v);
            }
        }
        DisableColiderNokti();
        SetColiderNokat(v);
    } else if (SC::patternStencilCreator) {
        SC::patternStencilCreator->ResetMeshePatterns();
    }
}

// ---------------------------------------------------------------- moves

void AnimationSaka::SetHandColliderEnabled(bool enabled) const {
    GameObject* hand = GameObject::Find("femaleHand");
    if (BoxCollider* box = hand != nullptr ? hand->GetComponent<BoxCollider>() : nullptr) {
        box->SetEnabled(enabled);
    }
}

// Prefers a first child called "Quad", then the child named after the current nail shape. The test
// offsets are added in every case, including the fallback.
Vector3 AnimationSaka::LookPoint() const {
    Vector3 look = transform().position();
    if (const GameObject* targetObject = targetObject_.get()) {
        const GameObject* first = FirstChild(targetObject);
        if (first != nullptr && first->name == "Quad") {
            look = first->transform().position();
        } else if (const Transform* shape =
                       targetObject->transform().Find(SakaBase::sakaItem->noktiShape)) {
            look = shape->position();
        }
    }
    return look + Vector3(testX, testY, testZ);
}

Task AnimationSaka::Movement(Vector3 destination) {
    Transform* rig = transform().parent();
    Camera* camera = GetComponent<Camera>();
    if (rig == nullptr || camera == nullptr) {
        Debug::LogError("Movement: the hand camera needs a rig and a camera");
        co_return;
    }
    float s = 0.2f;
    // The starting distance sets where the move changes from speeding up to settling: the last 30
    // percent of the way, so from 10 units out the change comes at 3.
    const float d0 = Vector3::Distance(rig->position(), destination);
    float speed = 1.0f;
    int frames = 0;
    // The direction of the roll is fixed once for the whole move, at 0.3 degrees per frame.
    const float rollStep = targetAngle_ > currentAngle_ ? 0.3f : -0.3f;
    const std::int32_t moveTarget = targetIndex_;
    // The box around the whole hand stays off for the length of the move and comes back on after
    // the loop. If the rig already is within 0.01 of the destination, the loop is skipped and the
    // box returns at once.
    SetHandColliderEnabled(false);
    while (Vector3::Distance(rig->position(), destination) > 0.01f) {
        const float dt = Time::deltaTime();
        const Vector3 p = rig->position();
        const float d = Vector3::Distance(p, destination);
        if (d > 0.3f * d0) {
            rig->SetPosition(Vector3::Lerp(p, destination, s * dt));
            if (s < smoothing) {
                // The factor starts at 0.2 and grows by a share of itself each frame until it
                // reaches smoothing, which gives a soft start.
                s *= 1.0f + 3.0f * dt;
            }
        } else {
            // Interpolation by a share of the remaining way only creeps at the end, so below 0.05
            // a fixed tenth per frame is used. Going from 0.05 to the 0.01 that ends the loop then
            // takes about 16 frames at any frame rate.
            rig->SetPosition(Vector3::Lerp(p, destination, d < 0.05f ? 0.1f : smoothing * dt));
        }
        // Turning and zooming speed up over the first 59 frames and then stay constant: from 1 to
        // 12.8 for a finger, but only to 3.95 for the whole view.
        if (++frames <= 59) {
            speed += moveTarget == 0 ? 0.05f : 0.2f;
        }
        // Asked for again each frame because the hand's own animation can move the nail while the
        // camera travels.
        const Vector3 look = LookPoint();
        // The rig does the aiming, after its position for this frame is set, while the camera
        // below it carries only the roll. Keeping them apart stops the roll from disturbing the
        // aim.
        rig->SetRotation(Quaternion::Slerp(
            rig->rotation(), Quaternion::LookRotation(look - rig->position()), speed * dt));
        const Vector3 local = transform().localPosition();
        // Holds the camera at a fixed depth inside the rig and leaves its sideways offset alone.
        transform().SetLocalPosition({local.x, local.y, -0.25f});
        // Towards the target from either side and onto it: a narrow screen's whole view is
        // wider than a nail's, and a zoom out must end on the opening view's width.
        camera->fieldOfView =
            StepTowards(camera->fieldOfView, targetFieldOfView_, 4.0f * speed * dt);
        // The band of 0.3 on either side matches the step size, so the angle stops near the target
        // instead of swinging back and forth over it.
        if (!(targetAngle_ > currentAngle_ - 0.3f && targetAngle_ < currentAngle_ + 0.3f)) {
            currentAngle_ += rollStep;
        }
        const Vector3 euler = transform().localEulerAngles();
        transform().SetLocalEulerAngles({euler.x, euler.y, currentAngle_});
        // The edit controls are placed from the instance's position in the view, so they have to
        // be refreshed for every camera step.
        if (SC::stikerovanje) {
            SC::stikerovanje->CheckStikerCommandHolderPosition();
        }
        if (SC::jewelovanje) {
            SC::jewelovanje->CheckJewelCommandHolderPosition();
        }
        co_await WaitForEndOfFrame();
    }
    SetHandColliderEnabled(true);
}

// Unlike Movement, this works in the rig's local space and runs for a set time, not until a
// distance is reached.
Task AnimationSaka::Movement2(Vector3 destination) {
    Transform* rig = transform().parent();
    if (rig == nullptr) {
        Debug::LogError("Movement2: the foot camera needs a rig");
        co_return;
    }
    float timer = 0.0f;
    // Replaces whatever the field held: targets 0 and 6 take one second, all others two.
    endTime = (targetIndex_ == 0 || targetIndex_ == 6) ? 1.0f : 2.0f;
    const Vector3 start = rig->localPosition();
    const GameObject* focus = ParserPlacement::getSakaObject(targetIndex_);
    const Quaternion r0 = transform().rotation();
    // Set before the first frame and cleared only at the end. If SetTarget stops this coroutine
    // midway, the flag stays on until the move that replaces it finishes.
    footMoving_ = true;
    while (timer < endTime) {
        // The curve maps elapsed time to progress: half a second into a one-second move reads it
        // at 0.5. Position and rotation share the result, so they stay in step.
        const float u = animationCurve.Evaluate(timer / endTime);
        rig->SetLocalPosition(Vector3::Lerp(start, destination, u));
        if (focus != nullptr) {
            // Measured after the rig has moved in this frame, so the aim is taken from where the
            // camera now stands. The blend starts from the rotation held at the beginning, not
            // from the last frame's.
            const Vector3 toFocus = focus->transform().position() - transform().position();
            transform().SetRotation(Quaternion::Slerp(r0, Quaternion::LookRotation(toFocus), u));
        }
        timer += Time::deltaTime();
        if (SC::stikerovanje) {
            SC::stikerovanje->CheckStikerCommandHolderPosition();
        }
        if (SC::jewelovanje) {
            SC::jewelovanje->CheckJewelCommandHolderPosition();
        }
        co_await WaitForEndOfFrame();
    }
    footMoving_ = false;
}

// ---------------------------------------------------------------- masks and colliders

void AnimationSaka::SetLayerPrst(bool isActive, std::int32_t index) {
    const GameObject* nail = ParserPlacement::getSakaObject(index);
    const Transform* holder = nail != nullptr ? nail->transform().Find("holderNew") : nullptr;
    if (holder == nullptr) {
        return;
    }
    const int layer = LayerMask::NameToLayer(isActive ? "NokatMaska" : "NokatMaskaDisabled");
    // NameToLayer gives -1 for a name that is not defined, which must not be passed on as a layer.
    if (layer < 0) {
        Debug::LogError("SetLayerPrst: the nail mask layers are not named");
        return;
    }
    for (int c = 0; c < holder->childCount(); ++c) {
        holder->GetChild(c)->gameObject().SetLayer(layer);
    }
}

void AnimationSaka::DisableLayerAllPrst() {
    for (std::int32_t i = 1; i <= 5; ++i) {
        SetLayerPrst(false, i);
    }
}

namespace {

// On the foot the collider sits on the first child itself, on the hand one level deeper on the
// node called "New8". A missing node or collider gives null, and both callers skip it.
Collider* NailCollider(std::int32_t finger) {
    GameObject* first = FirstChild(ParserPlacement::getSakaObject(finger));
    if (first != nullptr && GlobalVariables::isModelNail) {
        const Transform* shape = first->transform().Find("New8");
        first = shape != nullptr ? &shape->gameObject() : nullptr;
    }
    return first != nullptr ? first->GetComponent<Collider>() : nullptr;
}

} // namespace

void AnimationSaka::DisableColiderNokti() {
    for (std::int32_t i = 1; i <= 5; ++i) {
        if (Collider* collider = NailCollider(i)) {
            collider->SetEnabled(false);
        }
    }
}

// Switches on one collider and leaves the others as they are, so DisableColiderNokti has to run
// first when only this nail may react.
void AnimationSaka::SetColiderNokat(std::int32_t index) {
    if (Collider* collider = NailCollider(index)) {
        collider->SetEnabled(true);
    }
}

void AnimationSaka::TestPositionChange() {
    Transform* rig = transform().parent();
    if (rig != nullptr) {
        // The rig is moved before the camera is aimed, because LookAt works from the position the
        // camera has at that moment.
        rig->SetLocalPosition(testTarget);
    }
    if (const GameObject* focus = ParserPlacement::getSakaObject(targetIndex_)) {
        transform().LookAt(focus->transform().position());
    }
}
