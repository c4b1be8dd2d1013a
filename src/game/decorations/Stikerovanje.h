#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"

#include <functional>
#include <string_view>
#include <vector>

class Camera;
class GameObject;
class Transform;

// Moves, scales, turns, steps through, copies and removes the active sticker or rhinestone: by
// dragging on the nail, with the joystick, while the scale or rotate button is held, or with the
// two sliders.
class Stikerovanje : public Behaviour {
public:
    using StickerChanged = std::function<void(Transform& instance)>;

    // Touch handling is on (the sticker and rhinestone modes).
    static inline bool isInStikerovanjeMode = false;
    // Roll in degrees last read from or given to an instance.
    static inline float lastRotationPosZ = 0.0f;

    ObjectRef<Camera> kameraNail;
    ObjectRef<Camera> kameraFoot;

    // Called with the instance whenever one is selected, moved or created. Returns an id for
    // RemoveStickerChanged.
    static int AddStickerChanged(StickerChanged handler);
    static void RemoveStickerChanged(int id);
    // Forgets every subscriber (a new session).
    static void ClearStickerChanged();

    // Pixels the pointer must move past before a drag step: the screen width / 200, truncated.
    static int DragStepPixels(int screenWidth) { return screenWidth / 200; }

    // The active instance, or null.
    GameObject* activeStiker() const;

    void ShowStikerCommandHolder(GameObject* tempStiker);
    void CheckStikerCommandHolderPosition();
    void RemoveStiker();
    void CopyStiker();
    void GetNextItem();
    void GePrevItem();
    void GetNextItem(std::string_view strItem, std::string_view strHolder);
    void GetPrevItem(std::string_view strItem, std::string_view strHolder);
    void ZoomStiker(float speed);
    void RotateStiker(float speed);
    void ZoomStikerWithSlider(float value);
    void RotateStikerWithSlider(float value);
    void OnDragStart();
    void OnDrag(Vector2 vec);
    void OnDragEnd();
    void ResetActiveSticker();
    // The instance under a screen point (pick colliders, layer 10), or null.
    GameObject* PronadjiStiker(Vector3 rayVector) const;
    // Moves the active instance onto the selected nail under a screen point; false when the
    // point is not on that nail or nothing is active.
    bool PronadjiTackuSudara(Vector3 rayVector);
    // Moves the active instance onto the selected nail where the camera's line of sight through
    // a world point meets it; false when it misses.
    bool PronadjiTackuSudaraWithJoyStick(Vector3 rayVector);

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<Stikerovanje>& r);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One joystick step of the active instance over its nail in a direction (unit or zero).
    void DriveToward(Vector2 direction);
    // The held arrow keys as a joystick direction, or zero.
    static Vector2 ArrowKeysDirection();
    void HandlePointer();
    // Whether a surface hit lies on the nail of the finger the camera is on.
    static bool OnSelectedNail(const Transform& hitNode);
    void Select(GameObject* instance);

    ObjectRef<Camera> kamera;
    ObjectRef<GameObject> stiker;
    Vector3 prethodnaPozicija;
    bool isDraging = false;
    Vector2 joyPosition;
};
