#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <memory>

class Camera;
class Cirkon;
class GameObject;
class Stiker;
class Transform;
struct CirkonItem;
struct StikerItem;

// Creates the stickers and rhinestones on the nails: new ones from a catalogue record on the
// current nail (snapped onto its surface and selected), copies of a placed one, and the ones of a
// saved design on their own nail (exactly where recorded). Instances live under each nail
// object's "StikerHolder" and "CirkonHolder", in creation order.
class StikerManager : public Behaviour {
public:
    // The templates the instances are copied from; set in the scene.
    ObjectRef<GameObject> stiker;
    ObjectRef<GameObject> cirkon;
    // The nail that receives new instances; the camera sets it when it goes to a finger.
    static inline ObjectRef<Transform> currentNail;

    // A new instance from a catalogue record on currentNail; null when it cannot be placed
    // (logged).
    GameObject* AddSticker(const StikerItem& data);
    GameObject* AddCirkon(const CirkonItem& data);
    // A copy of a placed instance on currentNail.
    GameObject* AddSticker(Stiker& source);
    GameObject* AddCirkon(Cirkon& source);
    // An instance of a saved design on nailObject, exactly where its record says.
    GameObject* AddSticker(const StikerItem& data, Transform& nailObject);
    GameObject* AddCirkon(const CirkonItem& data, Transform& nailObject);

    // Removes the instances of currentNail, of one nail, of all five nails.
    void Clear();
    void Clear(GameObject& nokat);
    void ClearAll();
    // Whether any of the five nails has an instance.
    bool HaveCirkonStiker() const;

    void Fields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;

private:
    // A copy of source at startPosition with its rotation, under holder keeping that placement.
    GameObject* NewInstance(const ObjectRef<GameObject>& source, Transform* holder);
    // New or copied instances on currentNail; sourcePlacement is the copied instance's.
    GameObject* PlaceSticker(const std::shared_ptr<StikerItem>& record,
                             const Transform* sourcePlacement);
    GameObject* PlaceCirkon(const std::shared_ptr<CirkonItem>& record,
                            const Transform* sourcePlacement);
    // Onto the nail surface under the instance as the editor camera sees it; a miss leaves it.
    void SnapToSurface(Transform& instance) const;

    // Where new instances start, in their holder's space: the nail's middle, or startPosition
    // on a nail without a marked middle, moved by offset (in the nail's space).
    Vector3 StartOn(const Transform& holder, Vector3 offset) const;

    ObjectRef<Camera> kamera;
    Vector3 startPosition;
};
