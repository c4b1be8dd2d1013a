/*
 * Creates, copies and removes the decorations on the nails. New and copied instances go through
 * PlaceSticker or PlaceCirkon: NewInstance copies a template under the current nail's holder,
 * StartOn gives the start point, the record is applied, and the instance is selected and then
 * snapped to the surface. Instances of a saved design skip the start point, selection and snap and
 * take their placement from the record. Awake finds the camera the snap needs, and Start sets
 * startPosition and may set the current nail.
 */
#include "game/decorations/StikerManager.h"

#include "game/core/CirkonItem.h"
#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/core/StikerItem.h"
#include "game/decorations/Cirkon.h"
#include "game/decorations/LastRotation.h"
#include "game/decorations/Stiker.h"
#include "game/decorations/Stikerovanje.h"
#include "platform/anim/Animation.h"
#include "platform/log/Debug.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

// A single bit, for layer 9, so the snap ray ignores colliders on other layers.
constexpr int kSnapSurfaceMask = 1 << 9;
constexpr float kSnapRayLength = 500.0f;
constexpr float kSnapLift = 0.002f;
// Equal to the upper end of the hand's scale slider in StickerScaleRotate; the foot's 0.038 lies
// inside its range of 0.016 to 0.05.
constexpr float kHandStickerScale = 0.38f;
constexpr float kFootStickerScale = 0.038f;
const Vector3 kHandStartPosition{0.1082497f, 1.2429569f, 0.1245143f};
constexpr std::string_view kStikerHolder = "StikerHolder";
constexpr std::string_view kNailMiddle = "holderNew/Quad";
constexpr std::string_view kCirkonHolder = "CirkonHolder";

// A missing nail and a missing holder both give null and one log entry; NewInstance then gives up
// without logging again.
Transform* NailHolder(const Transform* nail, std::string_view holder) {
    Transform* found = nail != nullptr ? nail->Find(holder) : nullptr;
    if (found == nullptr) {
        Debug::LogError("StikerManager: no nail with a " + std::string(holder));
    }
    return found;
}

// Removes a holder's instances at once from what the holder lists (destruction itself waits for
// the end of the frame), so a design captured in the same frame does not record them.
void DestroyChildren(Transform* holder) {
    while (holder != nullptr && holder->childCount() > 0) {
        GameObject& child = holder->GetChild(holder->childCount() - 1)->gameObject();
        child.SetActive(false);
        // Detaching is what lowers childCount and ends the loop, since Destroy alone would leave
        // the child listed until the end of the frame.
        child.transform().SetParent(nullptr, true);
        Object::Destroy(&child);
    }
}

// A missing nail or holder counts as empty and is not logged, unlike in NailHolder.
bool HasChildren(const Transform* nail, std::string_view holder) {
    const Transform* found = nail != nullptr ? nail->Find(holder) : nullptr;
    return found != nullptr && found->childCount() > 0;
}

void SetLastRotation(GameObject& instance, float roll) {
    if (auto* last = instance.GetComponent<LastRotation>()) {
        last->lastRotationPosZ = roll;
    }
}

void SelectNew(GameObject& instance) {
    if (Stikerovanje* manipulation = SC::stikerovanje.get()) {
        manipulation->ShowStikerCommandHolder(&instance);
    }
}

void PlayAppear(GameObject& instance) {
    if (auto* animation = instance.GetComponent<Animation>()) {
        animation->Play(Cirkon::kAppearClip);
    }
}

} // namespace

void StikerManager::Fields(FieldVisitor& visitor) {
    visitor.Field("stiker", stiker);
    visitor.Field("cirkon", cirkon);
}

void StikerManager::Awake() {
    // The camera's path depends on the model, so isModelNail must be set before this runs.
    const char* path = GlobalVariables::isModelNail ? "Main Camera" : "HolderCamera/SceneCamera";
    GameObject* camera = GameObject::Find(path);
    kamera = camera != nullptr ? camera->GetComponent<Camera>() : nullptr;
    if (!kamera) {
        Debug::LogError(std::string("StikerManager: no editor camera at ") + path +
                        "; new stickers are not snapped to the nail");
    }
}

void StikerManager::Start() {
    // Nail 2 is the first current nail. If it is not found, currentNail keeps its earlier value,
    // as it is shared by the whole class.
    if (GameObject* nail = ParserPlacement::getSakaObject(2)) {
        currentNail = &nail->transform();
    }
    const bool hand = GlobalVariables::isModelNail;
    startPosition = hand ? kHandStartPosition : Vector3::zero();
    // On the foot the templates themselves are resized, and PlaceCirkon later reads the
    // rhinestone's scale from its template.
    if (!hand) {
        if (stiker) {
            stiker->transform().SetLocalScale({0.03f, 0.03f, 0.03f});
        }
        if (cirkon) {
            cirkon->transform().SetLocalScale({0.0233f, 0.0233f, 0.033f});
        }
    }
    if (stiker) {
        // Moves the template 500 units away along x. Copies are not affected, because NewInstance
        // gives them startPosition.
        stiker->transform().SetPosition(stiker->transform().position() - Vector3(500, 0, 0));
    }
}

GameObject* StikerManager::NewInstance(const ObjectRef<GameObject>& source, Transform* holder) {
    if (!source || holder == nullptr) {
        if (!source) {
            Debug::LogError("StikerManager: no template to copy");
        }
        return nullptr;
    }
    // The copy is made in world space and keeps that placement under the holder; the callers then
    // overwrite the local values they need.
    GameObject* instance =
        Object::Instantiate(*source, startPosition, source->transform().rotation());
    instance->transform().SetParent(holder, true);
    return instance;
}

Vector3 StikerManager::StartOn(const Transform& holder, Vector3 offset) const {
    // The hand's nails mark their middle with the point the finger view looks at; the foot's
    // nails have theirs at the origin. A new instance starts there (offset in the nail's own
    // space, whatever the holder's scale), so its snap lands on the middle of the nail
    // whatever the nail's shape.
    const Transform* nail = holder.parent();
    // A holder without a parent has no nail space to convert from, so the start is used as it is.
    if (nail == nullptr) {
        return startPosition + offset;
    }
    const Transform* middle = nail->Find(kNailMiddle);
    const Vector3 start =
        middle != nullptr ? nail->InverseTransformPoint(middle->position()) : startPosition;
    // The offset is added in nail space and the sum goes through world space into the holder's. A
    // middle at (0.1, 1.2, 0.1) with offset (0, 0, -0.1) gives (0.1, 1.2, 0), which a holder at
    // the nail's origin with scale 2 sees as (0.05, 0.6, 0).
    return holder.InverseTransformPoint(nail->TransformPoint(start + offset));
}

void StikerManager::SnapToSurface(Transform& instance) const {
    if (!kamera) {
        return;
    }
    // Projecting the instance and casting back through that pixel finds the surface that lies
    // under it on screen, not the one nearest to it in space.
    const Vector3 screen = kamera->WorldToScreenPoint(instance.position());
    RaycastHit hit;
    if (Physics::Raycast(kamera->ScreenPointToRay(screen), hit, kSnapRayLength, kSnapSurfaceMask)) {
        instance.SetPosition(hit.point + hit.normal * kSnapLift);
        // Forward must point into the nail, because StickerDecal casts its rays along it. This
        // turns the instance, so the copying methods set the roll again afterwards with
        // KeepLastRoll.
        instance.SetForward(hit.normal * -1.0f);
    }
}

GameObject* StikerManager::PlaceSticker(const std::shared_ptr<StikerItem>& record,
                                        const Transform* sourcePlacement) {
    GameObject* instance = NewInstance(stiker, NailHolder(currentNail.get(), kStikerHolder));
    if (instance == nullptr) {
        return nullptr;
    }
    instance->name = "Stiker";
    Transform& t = instance->transform();
    // The parent is never null here: NewInstance returns null without a holder.
    t.SetLocalPosition(StartOn(*t.parent(), Vector3(0, 0, -0.1f)));
    if (sourcePlacement != nullptr) {
        t.SetLocalScale(sourcePlacement->localScale());
        t.SetLocalRotation(sourcePlacement->localRotation());
        // The roll comes from the class-wide last rotation, not from the copied instance.
        SetLastRotation(*instance, Stikerovanje::lastRotationPosZ);
    } else {
        const float scale = GlobalVariables::isModelNail ? kHandStickerScale : kFootStickerScale;
        t.SetLocalScale({scale, scale, scale});
    }
    if (auto* component = instance->GetComponent<Stiker>()) {
        component->SetStiker(record);
    }
    // The instance is selected while still at its start point; the snap moves it only after that.
    SelectNew(*instance);
    SnapToSurface(t);
    return instance;
}

GameObject* StikerManager::PlaceCirkon(const std::shared_ptr<CirkonItem>& record,
                                       const Transform* sourcePlacement) {
    GameObject* instance = NewInstance(cirkon, NailHolder(currentNail.get(), kCirkonHolder));
    if (instance == nullptr) {
        return nullptr;
    }
    Transform& t = instance->transform();
    t.SetLocalPosition(StartOn(*t.parent(), Vector3::zero()));
    t.SetLocalRotation(Quaternion::identity());
    if (sourcePlacement != nullptr) {
        t.SetLocalScale(sourcePlacement->localScale());
        t.SetLocalRotation(sourcePlacement->localRotation());
        SetLastRotation(*instance, Stikerovanje::lastRotationPosZ);
    } else if (!GlobalVariables::isModelNail) {
        // On the foot the template's local scale is taken over directly. On the hand nothing is
        // set, and the stone keeps the size it had when it was put under the holder.
        t.SetLocalScale(cirkon->transform().localScale());
    }
    if (auto* component = instance->GetComponent<Cirkon>()) {
        component->SetCirkon(record);
    }
    SelectNew(*instance);
    SnapToSurface(t);
    // Only new and copied stones play the clip; those of a saved design do not pass through here.
    PlayAppear(*instance);
    return instance;
}

GameObject* StikerManager::AddSticker(const StikerItem& data) {
    // The copy matters because Stiker::GetDataItem writes the placement into the instance's
    // record; sharing the catalogue's record would change the catalogue.
    return PlaceSticker(data.GetCopy(), nullptr);
}

GameObject* StikerManager::AddCirkon(const CirkonItem& data) {
    return PlaceCirkon(data.GetCopy(), nullptr);
}

namespace {

// Runs after the snap, keeping the x and y angles the surface gave and replacing only the roll:
// (20, 180, 0) with a last roll of 45 becomes (20, 180, 45). A null copy, from a failed placement,
// is passed over.
void KeepLastRoll(GameObject* copy) {
    if (copy != nullptr) {
        const Vector3 e = copy->transform().eulerAngles();
        copy->transform().SetEulerAngles({e.x, e.y, Stikerovanje::lastRotationPosZ});
    }
}

} // namespace

GameObject* StikerManager::AddSticker(Stiker& source) {
    // A source without a record gets one from GetDataItem first. The placement in the record may
    // be old, but PlaceSticker takes only the cell from it and reads scale and rotation from the
    // source's transform.
    const auto record =
        source.dataItem ? source.dataItem->GetCopy() : source.GetDataItem()->GetCopy();
    GameObject* copy = PlaceSticker(record, &source.transform());
    KeepLastRoll(copy);
    return copy;
}

GameObject* StikerManager::AddCirkon(Cirkon& source) {
    const auto record =
        source.dataItem ? source.dataItem->GetCopy() : source.GetDataItem()->GetCopy();
    GameObject* copy = PlaceCirkon(record, &source.transform());
    KeepLastRoll(copy);
    return copy;
}

GameObject* StikerManager::AddSticker(const StikerItem& data, Transform& nailObject) {
    GameObject* instance = NewInstance(stiker, NailHolder(&nailObject, kStikerHolder));
    if (instance == nullptr) {
        return nullptr;
    }
    instance->name = "Stiker";
    if (auto* component = instance->GetComponent<Stiker>()) {
        // Must follow the parenting in NewInstance, since the recorded position, angles and scale
        // are local to the holder.
        component->SetStikerXML(data.GetCopy());
    }
    return instance;
}

GameObject* StikerManager::AddCirkon(const CirkonItem& data, Transform& nailObject) {
    GameObject* instance = NewInstance(cirkon, NailHolder(&nailObject, kCirkonHolder));
    if (instance == nullptr) {
        return nullptr;
    }
    if (auto* component = instance->GetComponent<Cirkon>()) {
        component->SetCirkonXML(data.GetCopy());
    }
    return instance;
}

void StikerManager::Clear() {
    // Without a current nail nothing is removed.
    if (currentNail) {
        Clear(currentNail->gameObject());
    }
}

void StikerManager::Clear(GameObject& nokat) {
    // Find may give null for a nail without this holder, which DestroyChildren accepts.
    DestroyChildren(nokat.transform().Find(kCirkonHolder));
    DestroyChildren(nokat.transform().Find(kStikerHolder));
}

void StikerManager::ClearAll() {
    // Nails are numbered from 1 to 5, and a number without an object is skipped.
    for (std::int32_t i = 1; i <= 5; ++i) {
        if (GameObject* nail = ParserPlacement::getSakaObject(i)) {
            Clear(*nail);
        }
    }
}

bool StikerManager::HaveCirkonStiker() const {
    for (std::int32_t i = 1; i <= 5; ++i) {
        const GameObject* nail = ParserPlacement::getSakaObject(i);
        if (nail != nullptr && (HasChildren(&nail->transform(), kStikerHolder) ||
                                HasChildren(&nail->transform(), kCirkonHolder))) {
            return true;
        }
    }
    return false;
}
