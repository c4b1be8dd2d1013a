/*
 * Keeps one sticker or rhinestone active and lets pointer, joystick, arrow keys, sliders and
 * buttons act on it. Each frame Update turns held input into either a ray cast that puts the
 * instance on the selected nail or a scale or roll step. Selections and successful placements end
 * in ShowStikerCommandHolder, which records the active instance, shows the edit controls beside it
 * and then calls the subscribers. Subscribers and the last roll are static, so they are shared by
 * all components of this class and outlive them. Awake must have found a camera before picking or
 * moving can work; without one those methods return null or false.
 */
#include "game/decorations/Stikerovanje.h"

#include "game/core/GlobalEnum.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/decorations/Cirkon.h"
#include "game/decorations/LastRotation.h"
#include "game/decorations/Stiker.h"
#include "game/decorations/StikerManager.h"
#include "game/hand/AnimationSaka.h"
#include "game/menus/MenuManager.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// Longest ray used for picking as well as for placing.
constexpr float kStepRayLength = 500.0f;
// Scale and degrees below which a slider value is the instance's own.
constexpr float kSliderEpsilon = 1e-4f;
// Layer 10 (1 << 10 = 1024) holds what can be picked and layer 9 (512) the surfaces to move over.
// Because the masks are separate, a placing ray goes past the pick colliders on layer 10 and
// reaches the nail behind them.
constexpr int kPickMask = 1 << 10;
constexpr int kStepSurfaceMask = 1 << 9;
// Degrees of roll per unit of drag: 5 x 0.75 x the y component of Euler (0, -90, 0).
constexpr float kRollPerUnit = 5.0f * -0.70710677f * 0.75f;

// Ids start at 1 and the counter is never set back, not even when the list is cleared, so a stale
// id cannot remove a later subscriber.
struct StickerChangedHandlers {
    int nextId = 1;
    std::vector<std::pair<int, Stikerovanje::StickerChanged>> list;
};

// The list is built on the first call, so code that subscribes during static initialisation
// already finds it constructed.
StickerChangedHandlers& StickerChangedSubscribers() {
    static StickerChangedHandlers handlers;
    return handlers;
}

// Calls every subscriber; one removed by an earlier call in the same round is skipped.
void FireStickerChanged(Transform& instance) {
    // The round works from a snapshot of ids because a handler may add or remove subscribers,
    // which would invalidate iterators into the vector. A subscriber added during the round is
    // first called in the next one.
    std::vector<int> ids;
    for (const auto& [id, handler] : StickerChangedSubscribers().list) {
        ids.push_back(id);
    }
    for (int id : ids) {
        auto& list = StickerChangedSubscribers().list;
        const auto it = std::find_if(list.begin(), list.end(),
                                     [id](const auto& entry) { return entry.first == id; });
        if (it != list.end()) {
            // Copied out of the list so that a handler which removes itself, or makes the vector
            // grow, does not destroy the function while it is running.
            const Stikerovanje::StickerChanged handler = it->second;
            handler(instance);
        }
    }
}

// An instance with a LastRotation component answers with its own roll. Without one the answer is
// the shared static, which may come from another instance.
float LastRollOf(const GameObject& instance) {
    const auto* last = instance.GetComponent<LastRotation>();
    return last != nullptr ? last->lastRotationPosZ : Stikerovanje::lastRotationPosZ;
}

// Limits of a drag-scale step, by kind and model.
struct ScaleLimits {
    float min;
    float max;
};

// The kind is decided by the exact name: anything not called "Stiker" gets the second pair of
// limits. The hand and foot models need different ranges, so a sticker scale of 0.1 is allowed on
// the foot (0.04 to 0.12) but too small on the hand (0.7 to 1.5).
ScaleLimits LimitsFor(const GameObject& instance) {
    const bool sticker = instance.name == "Stiker";
    if (GlobalVariables::isModelNail) {
        return sticker ? ScaleLimits{0.7f, 1.5f} : ScaleLimits{0.12f, 0.38f};
    }
    return sticker ? ScaleLimits{0.04f, 0.12f} : ScaleLimits{0.016f, 0.06f};
}

Camera* FindCamera(const char* path) {
    GameObject* object = GameObject::Find(path);
    return object != nullptr ? object->GetComponent<Camera>() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- sticker-changed callbacks

int Stikerovanje::AddStickerChanged(StickerChanged handler) {
    const int id = StickerChangedSubscribers().nextId++;
    StickerChangedSubscribers().list.emplace_back(id, std::move(handler));
    return id;
}

// An unknown or already removed id matches nothing and leaves the list unchanged.
void Stikerovanje::RemoveStickerChanged(int id) {
    std::erase_if(StickerChangedSubscribers().list,
                  [id](const auto& entry) { return entry.first == id; });
}

void Stikerovanje::ClearStickerChanged() {
    StickerChangedSubscribers().list.clear();
}

// ---------------------------------------------------------------- lifecycle

void Stikerovanje::Fields(FieldVisitor& visitor) {
    visitor.Field("kameraNail", kameraNail);
    visitor.Field("kameraFoot", kameraFoot);
}

void Stikerovanje::RegisterMethods(MethodRegistry<Stikerovanje>& r) {
    // GetNextItem is overloaded, so its address is ambiguous without the cast, which picks the
    // version without parameters. GePrevItem needs no cast because its two-argument counterpart is
    // spelled GetPrevItem.
    r.Method("GetNextItem", static_cast<void (Stikerovanje::*)()>(&Stikerovanje::GetNextItem));
    r.Method("GePrevItem", &Stikerovanje::GePrevItem);
    r.Method("ResetActiveSticker", &Stikerovanje::ResetActiveSticker);
    r.Method("CopyStiker", &Stikerovanje::CopyStiker);
    r.Method("RemoveStiker", &Stikerovanje::RemoveStiker);
    r.Method("CheckStikerCommandHolderPosition", &Stikerovanje::CheckStikerCommandHolderPosition);
    r.Method("ZoomStikerWithSlider", &Stikerovanje::ZoomStikerWithSlider);
    r.Method("RotateStikerWithSlider", &Stikerovanje::RotateStikerWithSlider);
    r.Method("OnDragStart", &Stikerovanje::OnDragStart);
    r.Method("OnDragEnd", &Stikerovanje::OnDragEnd);
}

// The camera is chosen once, from the model flag as it stands now. Changing the flag later does
// not switch cameras, although the other methods read the flag afresh on each call.
void Stikerovanje::Awake() {
    const bool hand = GlobalVariables::isModelNail;
    kamera = hand ? kameraNail : kameraFoot;
    if (!kamera) {
        // The scene may hang the rig elsewhere; the rig's own path finds it wherever it is.
        kamera = FindCamera(hand ? "Main Camera" : "HolderCamera/SceneCamera");
    }
    if (!kamera) {
        Debug::LogError(std::string("Stikerovanje: no ") + (hand ? "hand" : "foot") +
                        " camera; stickers cannot be picked or moved");
    }
}

void Stikerovanje::Start() {
    // A sticker already on a nail starts active; the template (not under a holder) never does.
    GameObject* placed = GameObject::Find("Stiker");
    // The parent's name tells a placed sticker from the template. The rhinestone holder is not
    // looked at, so a rhinestone never starts out active.
    const Transform* parent = placed != nullptr ? placed->transform().parent() : nullptr;
    if (parent != nullptr && parent->gameObject().name == "StikerHolder") {
        stiker = placed;
    }
}

void Stikerovanje::OnDestroy() {
    isDraging = false;
    stiker = nullptr;
}

GameObject* Stikerovanje::activeStiker() const {
    return stiker.get();
}

// ---------------------------------------------------------------- per frame

void Stikerovanje::Update() {
    // The joystick drives whatever the mode; the arrow keys stand in for it in the sticker and
    // rhinestone modes.
    if (isDraging) {
        DriveToward(joyPosition);
    } else if (const Vector2 arrows = ArrowKeysDirection();
               isInStikerovanjeMode && arrows != Vector2::zero()) {
        DriveToward(arrows);
    }
    if (!isInStikerovanjeMode || GlobalVariables::isInEditMode || GlobalVariables::clickedOnGUI) {
        return;
    }
    HandlePointer();
}

// Opposite keys cancel out. Right and up together give (1, 1), normalised to about (0.71, 0.71),
// so a diagonal step is no longer than a straight one. Zero is returned as it is because it has no
// direction to normalise.
Vector2 Stikerovanje::ArrowKeysDirection() {
    const auto held = [](int key) { return Input::GetKey(key) ? 1.0f : 0.0f; };
    const Vector2 d(held(RawInput::kRightArrow) - held(RawInput::kLeftArrow),
                    held(RawInput::kUpArrow) - held(RawInput::kDownArrow));
    return d == Vector2::zero() ? d : d.normalized();
}

void Stikerovanje::DriveToward(Vector2 direction) {
    if (!stiker || direction == Vector2::zero()) {
        return; // a joystick held still moves nothing
    }
    const Vector3 p = stiker->transform().position();
    // The two models lie in different planes. On the hand, up raises y and right lowers z, so a
    // full push to the right takes z from 0.300 to 0.295; on the foot the step is 0.001 in x and
    // z. The target is only a point to aim through, and the ray cast decides where the instance
    // lands.
    const Vector3 target =
        GlobalVariables::isModelNail
            ? Vector3(p.x, p.y + 0.005f * direction.y, p.z - 0.005f * direction.x)
            : Vector3(p.x + 0.001f * direction.x, p.y, p.z + 0.001f * direction.y);
    PronadjiTackuSudaraWithJoyStick(target);
}

void Stikerovanje::HandlePointer() {
    const bool scaling = GlobalVariables::stickerScaleMode;
    const bool rotating = GlobalVariables::stickerRotateMode;
    const Vector3 pointer = Input::mousePosition();
    // A press outside the scale and rotate modes only picks and sets the start of the drag. Moving
    // begins on a later frame, and a press that hits nothing leaves the active instance as it was.
    if (Input::GetMouseButtonDown(0) && !scaling && !rotating) {
        prethodnaPozicija = pointer;
        if (GameObject* picked = PronadjiStiker(pointer)) {
            ShowStikerCommandHolder(picked);
        }
        return;
    }
    if (!Input::GetMouseButton(0) || !stiker) {
        return;
    }
    // Movement is measured from the last accepted step, not from the last frame, so slow drags add
    // up until they count. At a width of 1080 the threshold is 5 pixels and the distance must
    // exceed it.
    if (Vector3::Distance(prethodnaPozicija, pointer) <=
        static_cast<float>(DragStepPixels(Screen::width()))) {
        return;
    }
    const float aspect = kamera ? kamera->aspect() : 1.0f;
    // Only horizontal travel drives scale and roll. Dividing by the aspect ratio makes a narrow
    // view react more strongly: 20 pixels count as 40 at an aspect of 0.5.
    const float d = (pointer.x - prethodnaPozicija.x) / aspect;
    prethodnaPozicija = pointer;
    if (scaling) {
        ZoomStiker(d);
    } else if (rotating) {
        RotateStiker(d);
    } else {
        PronadjiTackuSudara(pointer);
    }
}

// ---------------------------------------------------------------- ray casts

GameObject* Stikerovanje::PronadjiStiker(Vector3 rayVector) const {
    RaycastHit hit;
    if (!kamera ||
        !Physics::Raycast(kamera->ScreenPointToRay(rayVector), hit, kStepRayLength, kPickMask)) {
        return nullptr;
    }
    return hit.gameObject();
}

// Surfaces of all nails may share the layer, so the name of the hit node's parent is compared with
// the finger the camera is on. Without a camera controller the last pressed finger is used. This
// keeps a drag from carrying an instance over to a neighbouring nail.
bool Stikerovanje::OnSelectedNail(const Transform& hitNode) {
    const Transform* parent = hitNode.parent();
    if (parent == nullptr) {
        return false;
    }
    const AnimationSaka* camera = GlobalVariables::GetAnimationSaka();
    const std::int32_t target =
        camera != nullptr ? camera->Target() : ParserPlacement::lastPrstPresed;
    return ParserPlacement::IsSelectedPrst(parent->gameObject().name, target);
}

bool Stikerovanje::PronadjiTackuSudara(Vector3 rayVector) {
    RaycastHit hit;
    // The tests run in this order because the later ones use the result of the earlier ones. A
    // failure leaves the instance untouched, so it stays at its last valid place while the pointer
    // is off the nail.
    if (!kamera || !stiker ||
        !Physics::Raycast(kamera->ScreenPointToRay(rayVector), hit, kStepRayLength,
                          kStepSurfaceMask) ||
        hit.transform() == nullptr || !OnSelectedNail(*hit.transform())) {
        return false;
    }
    Transform& t = stiker->transform();
    // Lifted 0.002 along the normal so that it does not lie in the same plane as the surface.
    t.SetPosition(hit.point + hit.normal * 0.002f);
    lastRotationPosZ = LastRollOf(*stiker);
    // Forward points into the nail, against the surface normal. Setting it rebuilds the whole
    // orientation, which is why the foot branch below writes the remembered roll back.
    t.SetForward(hit.normal * -1.0f);
    if (!GlobalVariables::isModelNail) {
        const Vector3 e = t.eulerAngles();
        // Pitch is held between 50 and 130 degrees, so a steep spot on a toe that gives 30 is
        // raised to 50. Yaw is kept as the surface gave it.
        t.SetEulerAngles({Mathf::Clamp(e.x, 50.0f, 130.0f), e.y, lastRotationPosZ});
    }
    GlobalVariables::designChanged = true;
    ShowStikerCommandHolder(stiker.get());
    return true;
}

bool Stikerovanje::PronadjiTackuSudaraWithJoyStick(Vector3 rayVector) {
    if (!kamera || !stiker) {
        return false;
    }
    // The ray starts at the camera and passes through the wanted point, so a target slightly above
    // or below the curved surface still lands on it.
    const Vector3 origin = kamera->transform().position();
    RaycastHit hit;
    if (!Physics::Raycast(origin, (rayVector - origin) * kStepRayLength, hit, kStepRayLength,
                          kStepSurfaceMask) ||
        hit.transform() == nullptr || !OnSelectedNail(*hit.transform())) {
        return false;
    }
    const bool hand = GlobalVariables::isModelNail;
    Transform& t = stiker->transform();
    t.SetPosition(hit.point);
    lastRotationPosZ = LastRollOf(*stiker);
    t.SetForward(hit.normal * -1.0f);
    t.SetPosition(t.position() + hit.normal * (hand ? 0.002f : 0.001f));
    // Both vectors have unit length, so the dot product is the cosine of the angle between the
    // view and the instance's facing: 1 is head-on. The limit 0.87 is about 30 degrees and 0.94
    // about 20.
    const float dot = Vector3::Dot(t.forward(), kamera->transform().forward());
    Debug::Log("Dot product : " + std::to_string(dot));
    if (dot < (hand ? 0.87f : 0.94f)) {
        // On a surface turned further away than the limit the lift is taken back and the instance
        // sits exactly on the hit point.
        t.SetPosition(hit.point);
    }
    GlobalVariables::designChanged = true;
    ShowStikerCommandHolder(stiker.get());
    return true;
}

// ---------------------------------------------------------------- selection

void Stikerovanje::ShowStikerCommandHolder(GameObject* tempStiker) {
    stiker = tempStiker;
    if (tempStiker == nullptr) {
        return;
    }
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->ShowStickerEditCommandHolder(tempStiker);
    }
    FireStickerChanged(tempStiker->transform());
}

// Places the controls again without calling the subscribers, because nothing about the instance
// has changed. The camera moves in AnimationSaka call this every frame so that the controls keep
// up with the view.
void Stikerovanje::CheckStikerCommandHolderPosition() {
    if (MenuManager* menu = SC::menuManager.get(); menu != nullptr && stiker) {
        menu->ShowStickerEditCommandHolder(stiker.get());
    }
}

void Stikerovanje::ResetActiveSticker() {
    stiker = nullptr;
}

// The first argument names the kind that does not belong to the current mode, the second the
// holder of the kind that does. Every mode other than Sticker is treated as the rhinestone case.
void Stikerovanje::GetNextItem() {
    if (GlobalVariables::nailMode == GlobalEnum::NailMode::Sticker) {
        GetNextItem("Rhinestone", "StikerHolder");
    } else {
        GetNextItem("Stiker", "CirkonHolder");
    }
}

void Stikerovanje::GePrevItem() {
    if (GlobalVariables::nailMode == GlobalEnum::NailMode::Sticker) {
        GetPrevItem("Rhinestone", "StikerHolder");
    } else {
        GetPrevItem("Stiker", "CirkonHolder");
    }
}

void Stikerovanje::Select(GameObject* instance) {
    if (instance != nullptr) {
        ShowStikerCommandHolder(instance);
    }
}

namespace {

// The active instance's sibling step places away (wrapping), or null when it has no holder.
GameObject* HolderSibling(const GameObject& active, int step) {
    const Transform* holder = active.transform().parent();
    if (holder == nullptr || holder->childCount() == 0) {
        return nullptr;
    }
    const int count = holder->childCount();
    // Adding count before the remainder keeps the index from going negative: with 3 children,
    // stepping -1 from index 0 gives (0 - 1 + 3) % 3 = 2, the last one. A single child yields
    // itself.
    const int index = (active.transform().GetSiblingIndex() + step + count) % count;
    return &holder->GetChild(index)->gameObject();
}

// Gives null when there is no current nail, the nail has no such holder or the holder is empty;
// Select then keeps the present selection.
GameObject* FirstOnCurrentNail(std::string_view strHolder) {
    const Transform* nail = StikerManager::currentNail.get();
    const Transform* holder = nail != nullptr ? nail->Find(strHolder) : nullptr;
    return holder != nullptr && holder->childCount() > 0 ? &holder->GetChild(0)->gameObject()
                                                         : nullptr;
}

} // namespace

void Stikerovanje::GetNextItem(std::string_view strItem, std::string_view strHolder) {
    // An active instance of the wanted kind steps to its neighbour. With nothing active, or with
    // one whose name contains strItem and so is of the other kind, stepping starts at the first
    // child of the wanted holder.
    GameObject* next = stiker && stiker->name.find(strItem) == std::string::npos
                           ? HolderSibling(*stiker, 1)
                           : FirstOnCurrentNail(strHolder);
    Select(next);
}

void Stikerovanje::GetPrevItem(std::string_view strItem, std::string_view strHolder) {
    GameObject* prev = stiker && stiker->name.find(strItem) == std::string::npos
                           ? HolderSibling(*stiker, -1)
                           : FirstOnCurrentNail(strHolder);
    Select(prev);
}

// ---------------------------------------------------------------- scale and roll

void Stikerovanje::ZoomStiker(float speed) {
    if (!stiker) {
        return;
    }
    const ScaleLimits limits = LimitsFor(*stiker);
    // Dragging to the right shrinks: a speed of 10 gives a factor of 0.88, which takes a scale of
    // 0.10 to 0.088.
    const float f = 1.0f - 0.012f * speed;
    Transform& t = stiker->transform();
    const float next = f * t.localScale().x;
    // A step that would leave the range is dropped whole, not clamped, so the scale may stop just
    // short of a limit. This also rejects the zero or negative factor a very long drag would give.
    if (next >= limits.min && next <= limits.max) {
        t.SetLocalScale(t.localScale() * f);
        GlobalVariables::designChanged = true;
    }
}

void Stikerovanje::RotateStiker(float speed) {
    if (!stiker) {
        return;
    }
    Transform& t = stiker->transform();
    // The turn is about the instance's own forward axis, so it spins in place on the nail without
    // tilting. A speed of 10 turns it by about -26.5 degrees.
    t.Rotate(Vector3::forward(), speed * kRollPerUnit, Space::Self);
    lastRotationPosZ = t.eulerAngles().z;
    GlobalVariables::designChanged = true;
    if (auto* last = stiker->GetComponent<LastRotation>()) {
        // Stored on the instance as well, so that LastRollOf finds this roll when the instance is
        // next moved, even after others have been turned.
        last->lastRotationPosZ = lastRotationPosZ;
    }
}

void Stikerovanje::ZoomStikerWithSlider(float value) {
    // Selecting a sticker sets the slider to its scale: only a real change counts.
    if (stiker && std::abs(stiker->transform().localScale().x - value) > kSliderEpsilon) {
        // The value is the scale itself, not a factor, and goes to all three axes; the limits of
        // ZoomStiker are not applied here.
        stiker->transform().SetLocalScale({value, value, value});
        GlobalVariables::designChanged = true;
    }
}

void Stikerovanje::RotateStikerWithSlider(float value) {
    if (!stiker) {
        return;
    }
    const Vector3 e = stiker->transform().eulerAngles();
    // DeltaAngle compares across the wrap, so a slider at 360 and a roll of 0 count as equal and
    // do not mark the design as changed.
    if (std::abs(Mathf::DeltaAngle(e.z, value)) > kSliderEpsilon) {
        stiker->transform().SetEulerAngles({e.x, e.y, value});
        GlobalVariables::designChanged = true;
    }
}

// ---------------------------------------------------------------- joystick

void Stikerovanje::OnDragStart() {
    isDraging = true;
    // Starts from rest, so the direction left over from the previous drag does not move the
    // instance before the first OnDrag.
    joyPosition = Vector2::zero();
}

void Stikerovanje::OnDrag(Vector2 vec) {
    joyPosition = vec;
}

void Stikerovanje::OnDragEnd() {
    isDraging = false;
}

// ---------------------------------------------------------------- copy and remove

void Stikerovanje::CopyStiker() {
    StikerManager* manager = SC::stikerManager.get();
    if (!stiker || manager == nullptr) {
        return;
    }
    const Transform* parent = stiker->transform().parent();
    // The holder decides which component is copied and which manager call is used. An instance
    // without the expected component is not copied.
    if (parent != nullptr && parent->gameObject().name == "StikerHolder") {
        if (auto* source = stiker->GetComponent<Stiker>()) {
            manager->AddSticker(*source);
        }
    } else if (auto* source = stiker->GetComponent<Cirkon>()) {
        manager->AddCirkon(*source);
    }
}

void Stikerovanje::RemoveStiker() {
    if (!stiker) {
        return;
    }
    // The raw pointer is taken before the reference is cleared, and the reference is cleared
    // before the object is switched off, so nothing that reacts to the removal still finds it
    // active.
    GameObject* removed = stiker.get();
    stiker = nullptr;
    // Out of its holder at once, so lists and captures made this frame no longer see it.
    removed->SetActive(false);
    removed->transform().SetParent(nullptr, true);
    Object::Destroy(removed);
}
