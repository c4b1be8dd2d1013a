#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string_view>
#include <vector>

class GameObject;

enum class Space { World, Self };

// Placement of a GameObject relative to its parent, and the hierarchy of children in sibling
// order. Left-handed, y up; forward is rotation * (0, 0, 1). Angles are degrees.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // ---- hierarchy ----
    Transform* parent() const { return parent_; }
    Transform& root();
    // Keeps the world position, rotation and (as far as possible) scale unless told not to;
    // then the local values stay. The object becomes the last child (or the last root of its
    // scene when parent is null). Making an object a child of itself or of its own descendant is
    // refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range outside 0 ... childCount() - 1.
    Transform* GetChild(int index) const;
    // A child by name, or a descendant by path "A/B"; inactive children count. First match in
    // sibling order; null if none.
    Transform* Find(std::string_view path) const;
    // True if this is parent or a descendant of it.
    bool IsChildOf(const Transform& parent) const;
    // Order among the siblings (or among the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index); // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // ---- placement ----
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value) { localPosition_ = value; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value) { localRotation_ = value; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value) { localScale_ = value; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale as the world matrix shows it with the rotation taken out (exact without
    // skew from rotated, non-uniformly scaled parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 value) { SetRotation(Quaternion::LookRotation(value)); }
    void SetRight(Vector3 value);
    void SetUp(Vector3 value);

    // ---- motion ----
    // Euler angles applied z, x, y, about the object's own axes or the world's.
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(float x, float y, float z, Space relativeTo = Space::Self) {
        Rotate(Vector3(x, y, z), relativeTo);
    }
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    // Turns the position and the rotation about a world axis through a world point.
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    // In relativeTo's axes; in world axes when it is null.
    void Translate(Vector3 translation, const Transform* relativeTo);
    // Points forward at the target, up as close to worldUp as possible.
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up());
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

    // ---- conversions ----
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Rotation only, no scale.
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    // Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

private:
    friend class GameObject;
    friend class ObjectCloner;

    // The first descendant along path; only active objects when activeOnly.
    static Transform* FindPath(const Transform& from, std::string_view path, bool activeOnly);

    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};
