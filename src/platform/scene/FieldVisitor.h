#pragma once

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectRef.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The object of the right kind for a reference of type T: o itself if it is a T, o's GameObject
// for a GameObject reference to a component, o's first T component for a component reference to
// a GameObject; otherwise null.
template <class T>
Object* CastObjectTo(Object* o) {
    if (o == nullptr) {
        return nullptr;
    }
    if (auto* exact = dynamic_cast<T*>(o)) {
        return exact;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* component = dynamic_cast<Component*>(o)) {
            return &component->gameObject();
        }
    } else if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            return go->GetComponent<T>();
        }
    }
    return nullptr;
}

using ObjectCast = Object* (*)(Object*);

// A reference field as visitors see it: read its object, or set one checked against the
// field's type.
class ObjectRefField {
public:
    ObjectRefField(ObjectRefBase& ref, ObjectCast cast) : ref_(ref), cast_(cast) {}

    Object* get() const { return ref_.object(); }
    // Stores target converted to the field's type (see CastObjectTo). False, storing null, when
    // a non-null target has nothing of that type.
    bool Set(Object* target) {
        Object* converted = cast_(target);
        ref_.Reset(converted);
        return target == nullptr || converted != nullptr;
    }

private:
    ObjectRefBase& ref_;
    ObjectCast cast_;
};

class FieldVisitor;

// A list field as visitors see it: its size, resizing, and its elements one by one.
class FieldList {
public:
    virtual ~FieldList() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t n) = 0;
    // Visits element i as a field with an empty name.
    virtual void VisitElement(std::size_t i, FieldVisitor& visitor) = 0;
};

// A record type that lists its own fields (a plain struct inside a component).
template <class R>
concept FieldRecord = requires(R& record, FieldVisitor& visitor) {
    record.Fields(visitor);
}
&&!std::is_base_of_v<Object, R>;

// Walks a component's fields by name. One visitor reads them from a scene file, one copies them
// for Instantiate, one dumps them; each component has a single Fields() function for all.
// Enums travel as int, ObjectRef<T> as an ObjectRefField, std::shared_ptr<T> (a shared asset) as
// an AssetRefField, std::vector<T> as a FieldList, and record types (FieldRecord) as their own
// fields between BeginRecord and EndRecord. An asset held by value (std::optional<Sprite>) is
// visited as `v.Field("sprite", AssetRefField(sprite))`. An AnimationCurve is one field holding
// its keys; visitors that look for something else (references, animatable numbers) skip it.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Vector4& value) = 0;
    virtual void Field(std::string_view name, Quaternion& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, Color32& value) = 0;
    virtual void Field(std::string_view name, ObjectRefField ref) = 0;
    virtual void Field(std::string_view name, AssetRefField& asset) = 0;
    virtual void Field(std::string_view name, AnimationCurve& curve) = 0;
    virtual void List(std::string_view name, FieldList& list) = 0;
    virtual void BeginRecord(std::string_view /*name*/) {}
    virtual void EndRecord() {}

    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int asInt = static_cast<int>(value);
        Field(name, asInt);
        value = static_cast<E>(asInt);
    }

    template <class T>
    void Field(std::string_view name, ObjectRef<T>& ref) {
        Field(name, ObjectRefField(ref, &CastObjectTo<T>));
    }

    void Field(std::string_view name, AssetRefField&& asset) { Field(name, asset); }

    template <class T>
    void Field(std::string_view name, std::shared_ptr<T>& asset) {
        AssetRefField field(asset);
        Field(name, field);
    }

    template <class T>
    void Field(std::string_view name, std::vector<T>& list);

    template <FieldRecord R>
    void Field(std::string_view name, R& record) {
        BeginRecord(name);
        record.Fields(*this);
        EndRecord();
    }
};

// std::vector<T> as a FieldList.
template <class T>
class VectorFieldList final : public FieldList {
public:
    explicit VectorFieldList(std::vector<T>& items) : items_(items) {}
    std::size_t size() const override { return items_.size(); }
    void resize(std::size_t n) override { items_.resize(n); }
    void VisitElement(std::size_t i, FieldVisitor& visitor) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool value = items_[i]; // std::vector<bool> hands out proxies
            visitor.Field("", value);
            items_[i] = value;
        } else {
            visitor.Field("", items_[i]);
        }
    }

private:
    std::vector<T>& items_;
};

template <class T>
void FieldVisitor::Field(std::string_view name, std::vector<T>& list) {
    VectorFieldList<T> access(list);
    List(name, access);
}
