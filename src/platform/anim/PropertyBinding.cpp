/*
 * Reads or writes a single number on a game object, addressed by component type and property name.
 * Get and Set share AccessProperty and differ in a write flag; one float pointer carries the value
 * in or out. The name is split into a base and an optional channel, then tried against the
 * built-in transform, rect and active properties, and after that against the fields of a matching
 * component through PropertyVisitor. A name that cannot be resolved ends as nullopt from Get and
 * false from Set.
 */
#include "platform/anim/PropertyBinding.h"

#include "platform/math/Mathf.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

#include <initializer_list>
#include <string>

namespace {

// "localPosition.x" -> base "localPosition", channel 0; no channel -> -1 (every channel).
struct PropertyName {
    // A view into the caller's text, so it must not outlive the property string.
    std::string_view base;
    int channel = -1;
    bool valid = true;
};

// Returns -2 for an unknown letter because -1 already means every channel; Split turns it into an
// invalid name.
int ChannelIndex(std::string_view c) {
    if (c == "x" || c == "r")
        return 0;
    if (c == "y" || c == "g")
        return 1;
    if (c == "z" || c == "b")
        return 2;
    if (c == "w" || c == "a")
        return 3;
    return -2;
}

PropertyName Split(std::string_view property) {
    // The first dot splits the name, so "a.b.x" leaves "b.x" as the channel and is invalid.
    const auto dot = property.find('.');
    if (dot == std::string_view::npos) {
        return {property, -1, true};
    }
    const int channel = ChannelIndex(property.substr(dot + 1));
    return {property.substr(0, dot), channel, channel >= 0};
}

// Turns a blended number into a flag: 0.5 and above is true.
bool ToFlag(float value) {
    return value >= 0.5f;
}

// Reads or writes channel `channel` of a tuple of n floats (all of them for -1).
bool Access(float* tuple, int n, int channel, float* value, bool write) {
    // Refuses a channel the tuple lacks, such as "z" on two floats, before anything is changed.
    if (channel >= n) {
        return false;
    }
    // Without a channel a write fills the whole tuple, so 2 on a scale gives (2, 2, 2), while a
    // read returns the first element.
    if (write) {
        for (int i = 0; i < n; ++i) {
            if (channel < 0 || channel == i) {
                tuple[i] = *value;
            }
        }
    } else {
        *value = tuple[channel < 0 ? 0 : channel];
    }
    return true;
}

// Finds the named top-level field of a component and reads or writes it.
class PropertyVisitor final : public FieldVisitor {
public:
    PropertyVisitor(PropertyName name, float* value, bool write)
        : name_(name), value_(value), write_(write) {}
    bool found() const { return found_; }

    void Field(std::string_view n, bool& v) override {
        if (Match(n, true)) {
            if (write_) {
                v = ToFlag(*value_);
            } else {
                *value_ = v ? 1.0f : 0.0f;
            }
        }
    }
    void Field(std::string_view n, int& v) override {
        if (Match(n, true)) {
            if (write_) {
                // Rounds instead of cutting off, so 2.6 is stored as 3.
                v = Mathf::RoundToInt(*value_);
            } else {
                *value_ = static_cast<float>(v);
            }
        }
    }
    void Field(std::string_view n, float& v) override {
        if (Match(n, true)) {
            // Match has already refused a channel on a scalar, so the float is handled as a tuple
            // of one.
            Access(&v, 1, -1, value_, write_);
        }
    }
    void Field(std::string_view n, double& v) override {
        if (Match(n, true)) {
            float f = static_cast<float>(v);
            Access(&f, 1, -1, value_, write_);
            v = f;
        }
    }
    // Types with an empty body here never match, so a property naming such a field is reported as
    // not found.
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view n, Vector2& v) override { Tuple(n, {&v.x, &v.y}); }
    void Field(std::string_view n, Vector3& v) override { Tuple(n, {&v.x, &v.y, &v.z}); }
    void Field(std::string_view n, Vector4& v) override { Tuple(n, {&v.x, &v.y, &v.z, &v.w}); }
    void Field(std::string_view, Quaternion&) override {}
    void Field(std::string_view n, Color& v) override { Tuple(n, {&v.r, &v.g, &v.b, &v.a}); }
    void Field(std::string_view, Color32&) override {}
    void Field(std::string_view, ObjectRefField) override {}
    void Field(std::string_view, AssetRefField&) override {}
    void Field(std::string_view, AnimationCurve&) override {}
    void List(std::string_view, FieldList&) override {}
    // Counts nesting so that Match can ignore fields inside records, which may share a name with a
    // top-level one.
    void BeginRecord(std::string_view) override { ++depth_; }
    void EndRecord() override { --depth_; }

private:
    // The first match wins and closes the search. A scalar named with a channel, such as
    // "speed.x", is refused.
    bool Match(std::string_view n, bool scalar) {
        if (found_ || depth_ != 0 || n != name_.base || (scalar && name_.channel >= 0)) {
            return false;
        }
        found_ = true;
        return true;
    }
    // The members are copied into an array so Access can index them, then copied back; on a read
    // they get their own values again.
    void Tuple(std::string_view n, std::initializer_list<float*> members) {
        if (!Match(n, false)) {
            return;
        }
        // Four is the largest tuple passed in, from Vector4 and Color.
        float tuple[4] = {};
        const int count = static_cast<int>(members.size());
        int i = 0;
        for (float* m : members) {
            tuple[i++] = *m;
        }
        if (!Access(tuple, count, name_.channel, value_, write_)) {
            // Match has already set found_, so it is taken back when the type has no such channel.
            found_ = false;
            return;
        }
        i = 0;
        for (float* m : members) {
            *m = tuple[i++];
        }
    }

    PropertyName name_;
    float* value_;
    bool write_;
    bool found_ = false;
    int depth_ = 0;
};

// Works on a copy, so channels not named keep their values: writing 5 to "y" of (1, 2, 3) gives
// (1, 5, 3). On success out is filled for reads too, and the caller decides whether to apply it.
bool AccessVector(Vector3 v, int channel, float* value, bool write, Vector3* out) {
    float tuple[3] = {v.x, v.y, v.z};
    if (!Access(tuple, 3, channel, value, write)) {
        return false;
    }
    *out = Vector3(tuple[0], tuple[1], tuple[2]);
    return true;
}

bool AccessVector2(Vector2 v, int channel, float* value, bool write, Vector2* out) {
    float tuple[2] = {v.x, v.y};
    if (!Access(tuple, 2, channel, value, write)) {
        return false;
    }
    *out = Vector2(tuple[0], tuple[1]);
    return true;
}

// The transform, rect and active-flag properties. nullopt when the name is none of them.
std::optional<bool> AccessBuiltIn(GameObject& target, const PropertyName& name, float* value,
                                  bool write) {
    Transform& t = target.transform();
    Vector3 v3;
    if (name.base == "m_IsActive") {
        if (write) {
            target.SetActive(ToFlag(*value));
        } else {
            *value = target.activeSelf() ? 1.0f : 0.0f;
        }
        return name.channel < 0;
    }
    if (name.base == "localPosition") {
        // The setter is called only for a successful write, so reading leaves the transform alone.
        const bool ok = AccessVector(t.localPosition(), name.channel, value, write, &v3);
        if (ok && write)
            t.SetLocalPosition(v3);
        return ok;
    }
    if (name.base == "localEulerAngles") {
        const bool ok = AccessVector(t.localEulerAngles(), name.channel, value, write, &v3);
        if (ok && write)
            t.SetLocalEulerAngles(v3);
        return ok;
    }
    if (name.base == "localScale") {
        const bool ok = AccessVector(t.localScale(), name.channel, value, write, &v3);
        if (ok && write)
            t.SetLocalScale(v3);
        return ok;
    }
    // Null when the object has a plain transform; the rect properties then return false, not
    // nullopt, which ends the search.
    auto* rect = dynamic_cast<RectTransform*>(&t);
    Vector2 v2;
    if (name.base == "anchoredPosition") {
        const bool ok = rect != nullptr &&
                        AccessVector2(rect->anchoredPosition(), name.channel, value, write, &v2);
        if (ok && write)
            rect->SetAnchoredPosition(v2);
        return ok;
    }
    if (name.base == "sizeDelta") {
        const bool ok =
            rect != nullptr && AccessVector2(rect->sizeDelta(), name.channel, value, write, &v2);
        if (ok && write)
            rect->SetSizeDelta(v2);
        return ok;
    }
    // Unlike false, this lets AccessProperty go on to look for a component field of that name.
    return std::nullopt;
}

bool IsBuiltInType(std::string_view type) {
    return type.empty() || type == "Transform" || type == "RectTransform" || type == "GameObject";
}

bool AccessProperty(GameObject& target, std::string_view type, std::string_view property,
                    float* value, bool write) {
    const PropertyName name = Split(property);
    if (!name.valid) {
        return false;
    }
    if (IsBuiltInType(type)) {
        // Tests whether an answer exists, not whether it is true; a built-in that failed must
        // return its false here.
        if (auto builtIn = AccessBuiltIn(target, name, value, write)) {
            return *builtIn;
        }
    }
    const ComponentType* registered = ComponentRegistry::Find(type);
    if (registered == nullptr) {
        return false;
    }
    // The first component of the type decides the result, even if it lacks the field; later ones
    // are not tried.
    for (Component* component : target.GetComponents<Component>()) {
        if (registered->isInstance(*component)) {
            PropertyVisitor visitor(name, value, write);
            // Fields hands the visitor references to the members, so a write lands in them
            // directly during this call.
            component->Fields(visitor);
            return visitor.found();
        }
    }
    return false;
}

} // namespace

std::optional<float> PropertyBinding::Get(GameObject& target, std::string_view type,
                                          std::string_view property) {
    float value = 0.0f;
    if (!AccessProperty(target, type, property, &value, false)) {
        return std::nullopt;
    }
    return value;
}

bool PropertyBinding::Set(GameObject& target, std::string_view type, std::string_view property,
                          float value) {
    // The address is that of the local parameter, so the caller's number is untouched.
    return AccessProperty(target, type, property, &value, true);
}
