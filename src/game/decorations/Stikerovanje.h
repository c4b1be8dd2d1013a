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

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<Stikerovanje>& r);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
