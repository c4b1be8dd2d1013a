/*
 * Turns a press and drag of the pointer into rotation of this object's transform. Update runs at
 * most one handler per frame: OnPress casts a ray and sets isRotating, OnDrag turns the node by
 * the sideways travel since its last step, and OnRelease only records and logs what lies under the
 * pointer. OnDrag depends on OnPress for both the flag and the starting position. Start stores the
 * orientation that ResetRotate restores.
 */
#include "game/hand/RotacijaRuke.h"

#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "platform/log/Debug.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

constexpr float kRayLength = 500.0f;
// Only bit 15 is set, so colliders on other layers can neither start a turn nor block the ray.
constexpr int kRotationLayerMask = 1 << 15;
// The y component of the quarter turn about y, Euler (0, 90, 0), kept as the drag's gain.
constexpr float kQuarterTurnY = 0.70710677f;
constexpr float kDegreesPerSpeed = kQuarterTurnY * 0.75f;

} // namespace

void RotacijaRuke::Start() {
    defaultRotacija = transform().eulerAngles();
}

void RotacijaRuke::Update() {
    // While a sticker's scale or rotate button is held the drag scales or turns the sticker.
    if (GlobalVariables::clickedOnGUI || GlobalVariables::stickerScaleMode ||
        GlobalVariables::stickerRotateMode) {
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        OnPress();
    } else if (Input::GetMouseButtonUp(0)) {
        OnRelease();
    } else if (Input::GetMouseButton(0)) {
        OnDrag();
    }
}

void RotacijaRuke::OnPress() {
    prethodnaPozicija = Input::mousePosition();
    clickedItem = RaycastFunction(Input::mousePosition());
    isRotating = clickedItem != nullptr;
}

void RotacijaRuke::OnRelease() {
    releasedItem = RaycastFunction(Input::mousePosition());
    if (clickedItem && releasedItem) {
        Debug::Log("releasedItem.name " + releasedItem->name);
    }
}

void RotacijaRuke::OnDrag() {
    // Small jitters of the finger are not a drag: at least 1/200 of the screen's width.
    const int threshold = Screen::width() / 200;
    const Vector3 pointer = Input::mousePosition();
    // On a screen 1080 wide the threshold is 5. Below it prethodnaPozicija stays put, so a slow
    // drag adds up until it counts.
    if (Vector3::Distance(prethodnaPozicija, pointer) > static_cast<float>(threshold) &&
        isRotating) {
        // Dividing by the aspect makes a narrow screen turn further per pixel: 20 pixels at aspect
        // 0.5 give d = 40, about 21 degrees.
        const float d = (pointer.x - prethodnaPozicija.x) / mainCamera->aspect();
        prethodnaPozicija = pointer;
        RotateHand(d);
    }
}

void RotacijaRuke::ResetRotate() {
    transform().SetEulerAngles(defaultRotacija);
}

void RotacijaRuke::RotateHand(float speed) {
    transform().Rotate(Vector3(0.0f, kDegreesPerSpeed * speed, 0.0f), Space::Self);
}

GameObject* RotacijaRuke::RaycastFunction(Vector3 vector) const {
    RaycastHit hit;
    if (!Physics::Raycast(mainCamera->ScreenPointToRay(vector), hit, kRayLength,
                          kRotationLayerMask)) {
        return nullptr;
    }
    return hit.gameObject();
}

void RotacijaRuke::Fields(FieldVisitor& visitor) {
    visitor.Field("mainCamera", mainCamera);
}

void RotacijaRuke::RegisterMethods(MethodRegistry<RotacijaRuke>& r) {
    r.Method("ResetRotate", &RotacijaRuke::ResetRotate);
    r.Method("RotateHand", &RotacijaRuke::RotateHand);
}
