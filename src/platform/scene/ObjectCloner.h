#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class Component;
class GameObject;
class Object;
class Transform;

// Deep copies of GameObjects (Object::Instantiate): objects, components and children, with each
// component's fields copied through Fields() and references into the copied subtree pointed at
// the copies.
class ObjectCloner {
public:
    struct Placement {
        Transform* parent = nullptr;
        // World pose for the copy; without it the copy keeps original's local pose under a parent
        // and original's world pose as a root.
        std::optional<Vector3> position;
        std::optional<Quaternion> rotation;
    };

    // The copy, already placed and awake. Original objects map to their copies in `copies`.
    static GameObject* Clone(const GameObject& original, const Placement& placement,
                             std::unordered_map<const Object*, Object*>* copies = nullptr);

private:
    struct Context;

    static void CopyStructure(const GameObject& original, GameObject& copy, Context& context);
    static void CopyFields(const Context& context);
};
