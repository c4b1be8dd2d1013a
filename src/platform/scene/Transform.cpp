/*
 * Keeps a tree of transforms in which each node stores only its position, rotation and scale
 * relative to its parent. World values are worked out on demand by walking up the parents, and the
 * world setters convert back into the parent's space before storing. A parent owns its children's
 * GameObjects, and a scene owns the roots, so re-parenting moves ownership from one list to
 * another. The order of that list is the sibling order.
 */
#include "platform/scene/Transform.h"

#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The local scale component that keeps world scale `world` under a parent of scale `parent`; a
// zero parent scale leaves the local value as it was.
float KeepScale(float world, float parent, float current) {
    // World scale 6 under a parent of scale 2 gives 3. The threshold avoids dividing by a zero or
    // nearly zero parent scale.
    return std::fabs(parent) > 1e-12f ? world / parent : current;
}

} // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& go = gameObject();
    if (parent == parent_) {
        return;
    }
    // IsChildOf also holds for the transform itself, so this refuses self-parenting as well as
    // loops, which would make the walks up the parents endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Debug::LogError("Can't make '" + parent->gameObject().name + "' the parent of '" + go.name +
                        "': it is one of its descendants");
        return;
    }
    if (go.destroying() || (parent != nullptr && parent->gameObject().destroying())) {
        Debug::LogError("Can't re-parent '" + go.name +
                        "' while it or its new parent is destroyed");
        return;
    }
    // The world pose must be read while parent_ is still the old parent, since all three values
    // are computed through it.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    Scene* scene = go.scene();
    // From here this pointer owns the object until it is pushed into its new list; returning in
    // between would destroy it. A null result means nothing was detached, and parent_ is still
    // untouched.
    std::unique_ptr<GameObject> owned = go.Detach();
    if (owned == nullptr) {
        Debug::LogError("Can't re-parent '" + go.name + "': it is not in a scene");
        return;
    }
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(owned));
    } else {
        go.scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    // With the flag off, the local values stay, so the object takes up the same pose relative to
    // its new parent and may jump in the world.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::one();
        // Each axis is divided separately, which restores the world scale exactly only when the
        // parents' scales and rotations cause no skew.
        localScale_ = {KeepScale(worldScale.x, parentScale.x, localScale_.x),
                       KeepScale(worldScale.y, parentScale.y, localScale_.y),
                       KeepScale(worldScale.z, parentScale.z, localScale_.z)};
    }
    // Moving under an inactive parent (or out from under one) changes activeInHierarchy.
    Lifecycle::SyncHierarchy(go);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("Transform child " + std::to_string(index) + " of '" +
                                gameObject().name + "' is out of bounds");
    }
    return &children_[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    return path.empty() ? nullptr : FindPath(*this, path, false);
}

// Searches depth first, one path step per level: "a/b/c" looks for a child "a", then for "b/c"
// below it. With activeOnly, an inactive object on the way rules out everything under it. A
// trailing slash leaves no rest, so "a/" finds "a".
Transform* Transform::FindPath(const Transform& from, std::string_view path, bool activeOnly) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (const auto& child : from.children_) {
        if (child->name != step || (activeOnly && !child->activeSelf())) {
            continue;
        }
        if (rest.empty()) {
            return &child->transform();
        }
        // Names repeat: a later sibling of the same name may hold the rest of the path.
        if (Transform* hit = FindPath(child->transform(), rest, activeOnly)) {
            return hit;
        }
    }
    return nullptr;
}

// Walks up from this transform and includes it, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& parent) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &parent) {
            return true;
        }
    }
    return false;
}

// The position in the owning list, or 0 when no list owns the object.
int Transform::GetSiblingIndex() const {
    const auto* list = gameObject().ownerList();
    if (list == nullptr) {
        return 0;
    }
    const GameObject* self = &gameObject();
    auto it = std::find_if(list->begin(), list->end(),
                           [self](const auto& entry) { return entry.get() == self; });
    return static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto* list = gameObject().ownerList();
    // The empty check also protects the clamp below, whose upper bound would be -1.
    if (list == nullptr || list->empty()) {
        return;
    }
    const int last = static_cast<int>(list->size()) - 1;
    const auto target = list->begin() + std::clamp(index, 0, last);
    const auto current = list->begin() + GetSiblingIndex();
    if (current < target) {
        // Only the entries between the two places shift, by one. In A B C D, moving A to index 2
        // rotates the first three entries and gives B C A D.
        std::rotate(current, current + 1, target + 1);
    } else if (target < current) {
        // The other direction: moving D to index 1 rotates the last three entries and gives A D B
        // C.
        std::rotate(target, current, current + 1);
    }
}

void Transform::SetAsLastSibling() {
    if (const auto* list = gameObject().ownerList()) {
        SetSiblingIndex(static_cast<int>(list->size()) - 1);
    }
}

// The local position is a point in the parent's space, so the parent's matrix is applied and not
// this transform's own.
Vector3 Transform::position() const {
    return parent_ != nullptr ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_)
                              : localPosition_;
}

void Transform::SetPosition(Vector3 value) {
    localPosition_ =
        parent_ != nullptr ? parent_->worldToLocalMatrix().MultiplyPoint3x4(value) : value;
}

Quaternion Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion value) {
    // Cancels the parent's rotation in advance: rotation() multiplies it back in front and arrives
    // at value.
    localRotation_ = parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * value : value;
}

void Transform::SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

Vector3 Transform::lossyScale() const {
    // Taking the world rotation off the matrix leaves the scale on the diagonal: local scale 2
    // under a parent of scale 3, both unrotated, gives 6. Skew from rotated, unevenly scaled
    // parents ends up off the diagonal and is dropped.
    const Matrix4x4 m = Matrix4x4::Rotate(Quaternion::Inverse(rotation())) * localToWorldMatrix();
    return {m(0, 0), m(1, 1), m(2, 2)};
}

void Transform::SetRight(Vector3 value) {
    // Built from the fixed world axis, so the previous rotation is replaced and does not influence
    // the result.
    SetRotation(Quaternion::FromToRotation(Vector3::right(), value));
}

void Transform::SetUp(Vector3 value) {
    SetRotation(Quaternion::FromToRotation(Vector3::up(), value));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // The order of the factors picks the axes: a turn on the right acts about the object's own
        // axes, one on the left about the world's.
        localRotation_ = localRotation_ * turn;
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    // An axis of the object is first turned into world space, so one world-space multiplication
    // serves both cases.
    const Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(Quaternion::AngleAxis(angle, worldAxis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // The offset from the pivot is turned and added back: with the pivot at x = 1 and the object
    // at x = 3, a half turn about the y axis takes the offset from 2 to -2 and the object to x =
    // -1.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

// Self turns the translation by the rotation but leaves scale out, so a scaled object still moves
// by the given length in world units.
void Transform::Translate(Vector3 translation, Space relativeTo) {
    SetPosition(position() +
                (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Translate(Vector3 translation, const Transform* relativeTo) {
    SetPosition(position() + (relativeTo != nullptr ? relativeTo->TransformDirection(translation)
                                                    : translation));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 forward = worldPosition - position();
    // A target at the object's own position gives no direction to look in, so the rotation is left
    // as it is.
    if (forward.sqrMagnitude() > 0.0f) {
        SetRotation(Quaternion::LookRotation(forward, worldUp));
    }
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

// Uses the rotation alone, so neither position nor scale affects the result; TransformVector goes
// through the matrix and takes in scale.
Vector3 Transform::TransformDirection(Vector3 direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

// Rebuilt up to the root on every call with nothing cached, so a change to any ancestor shows at
// once, at a cost that grows with depth.
Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The parent's matrix stands on the left, so a point passes through the local transform first
    // and then through the ancestors, nearest first.
    return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}
