/*
 * Matches the fields a component names with the attributes and child elements of its scene file
 * element, and reports bad values and leftovers. A stack of frames says where the next field is
 * looked up: the component's element at the bottom, records and list items above it. Lookups mark
 * what they take as used, and closing a record or calling Finish reports the rest as unknown.
 * Scalars, assets and curves are set in the Values pass and references in the References pass,
 * while lists and records are walked in both.
 */
#include "platform/scene/SceneFileFieldReader.h"

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFileValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool IsItem(pugi::xml_node node) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), "item") == 0;
}

std::vector<pugi::xml_node> Items(pugi::xml_node list) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node child : list.children()) {
        if (IsItem(child)) {
            out.push_back(child);
        }
    }
    return out;
}

// What a key's attribute is, for messages; null for an attribute keys do not have.
const char* KeyPart(std::string_view attribute) {
    if (attribute == "time") {
        return "time";
    }
    if (attribute == "value") {
        return "value";
    }
    if (attribute == "in") {
        return "in tangent";
    }
    if (attribute == "out") {
        return "out tangent";
    }
    return nullptr;
}

// The first component of the named registered type on the object.
Component* ComponentOfType(GameObject& go, const ComponentType& type) {
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.GetComponentAt(i);
        if (type.isInstance(c)) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace

SceneFileFieldReader::SceneFileFieldReader(SceneFileDocument& document, pugi::xml_node element,
                                           const Component& target, Pass pass, PathResolver resolve)
    : document_(document), pass_(pass), resolve_(std::move(resolve)) {
    // This bottom frame stays for the reader's whole life: EndRecord refuses to pop it, and Finish
    // checks it for leftovers.
    frames_.push_back({element, false, false, target.GetTypeName()});
}

void SceneFileFieldReader::MarkUsed(pugi::xml_attribute attribute) {
    Use(attribute);
}

// Only the Values pass can tell what is left over: in the References pass ReadScalar returns
// before it marks anything, so scalars would look unknown.
void SceneFileFieldReader::Finish() {
    if (pass_ == Pass::Values && !frames_.empty()) {
        ReportUnused(frames_.front());
    }
}

// Covers one level only; records are checked by their own EndRecord. Lookups take the first match
// by name, so a second child of the same name stays unmarked and is reported here too.
void SceneFileFieldReader::ReportUnused(const Frame& frame) {
    if (frame.absent || frame.item) {
        return;
    }
    for (pugi::xml_attribute a : frame.node.attributes()) {
        if (!Used(a)) {
            document_.Error(a, "unknown field '" + std::string(a.name()) + "' for " + frame.label);
        }
    }
    for (pugi::xml_node child : frame.node.children()) {
        if (child.type() == pugi::node_element && !Used(child)) {
            document_.Error(child,
                            "unknown field '" + std::string(child.name()) + "' for " + frame.label);
        }
    }
}

std::string SceneFileFieldReader::Label(std::string_view name) const {
    const Frame& top = frames_.back();
    // Appending, not operator+ on a temporary: GCC 12 at -O3 warns falsely on the latter.
    std::string label = "'";
    label.append(name.empty() ? std::string_view("item") : name).append("' of ").append(top.label);
    return label;
}

// Inside a list item the name is ignored and the item's text is the value, so an item without text
// gives an empty string, not nullopt. Elsewhere an attribute wins over a child element of the same
// name. On nullopt the caller keeps the field's old value.
std::optional<SceneFileFieldReader::Text> SceneFileFieldReader::ScalarText(std::string_view name) {
    Frame& top = frames_.back();
    if (top.absent) {
        return std::nullopt;
    }
    if (top.item) {
        return Text{top.node.child_value(), {}, top.node};
    }
    const std::string key(name);
    if (pugi::xml_attribute a = top.node.attribute(key.c_str())) {
        Use(a);
        return Text{a.value(), a, top.node};
    }
    if (pugi::xml_node child = top.node.child(key.c_str())) {
        // Marked although it is the wrong form, so that one mistake is not reported a second time
        // as an unknown field.
        Use(child);
        if (pass_ == Pass::Values) {
            document_.Error(child, "field " + Label(name) + " is a value: write it as " + key +
                                       "=\"...\"");
        }
    }
    return std::nullopt;
}

// The counterpart of ScalarText for fields written as elements; form is only the wording for the
// message. Both passes come through here, so the wrong-form error is limited to the Values pass to
// avoid recording it twice.
pugi::xml_node SceneFileFieldReader::ChildElement(std::string_view name, const char* form) {
    Frame& top = frames_.back();
    if (top.absent) {
        return {};
    }
    if (top.item) {
        return top.node;
    }
    const std::string key(name);
    if (pugi::xml_node child = top.node.child(key.c_str())) {
        Use(child);
        return child;
    }
    if (pugi::xml_attribute a = top.node.attribute(key.c_str())) {
        Use(a);
        if (pass_ == Pass::Values) {
            document_.Error(a, "field " + Label(name) + " is written as " + form);
        }
    }
    return {};
}

void SceneFileFieldReader::BadValue(const Text& text, std::string_view name, const char* kind) {
    const std::string reason =
        "bad " + std::string(kind) + " '" + text.value + "' for field " + Label(name);
    if (text.attribute) {
        document_.Error(text.attribute, reason);
    } else {
        document_.Error(text.node, reason);
    }
}

// The parser takes a C string and returns an optional. The target is assigned only on success, so
// a bad value is recorded and the old one stays.
template <class T, class Parse>
void SceneFileFieldReader::ReadScalar(std::string_view name, T& value, const char* kind,
                                      Parse parse) {
    if (pass_ != Pass::Values) {
        return;
    }
    std::optional<Text> text = ScalarText(name);
    if (!text) {
        return;
    }
    if (auto parsed = parse(text->value)) {
        value = *parsed;
    } else {
        BadValue(*text, name, kind);
    }
}

void SceneFileFieldReader::Field(std::string_view name, bool& value) {
    ReadScalar(name, value, "flag (1 or 0)", SceneFileValues::ParseFlag);
}

void SceneFileFieldReader::Field(std::string_view name, int& value) {
    ReadScalar(name, value, "integer", SceneFileValues::ParseInt);
}

void SceneFileFieldReader::Field(std::string_view name, float& value) {
    ReadScalar(name, value, "number", SceneFileValues::ParseFloat);
}

void SceneFileFieldReader::Field(std::string_view name, double& value) {
    ReadScalar(name, value, "number", SceneFileValues::ParseDouble);
}

void SceneFileFieldReader::Field(std::string_view name, std::string& value) {
    // Any text is a valid string, so this parser never fails: an empty attribute sets an empty
    // string, while a missing one keeps the old text.
    ReadScalar(name, value, "text",
               [](const char* text) { return std::optional<std::string>(text); });
}

void SceneFileFieldReader::Field(std::string_view name, Vector2& value) {
    ReadScalar(name, value, "vector (2 numbers)", SceneFileValues::ParseVector2);
}

void SceneFileFieldReader::Field(std::string_view name, Vector3& value) {
    ReadScalar(name, value, "vector (3 numbers)", SceneFileValues::ParseVector3);
}

void SceneFileFieldReader::Field(std::string_view name, Vector4& value) {
    ReadScalar(name, value, "vector (4 numbers)", SceneFileValues::ParseVector4);
}

void SceneFileFieldReader::Field(std::string_view name, Quaternion& value) {
    ReadScalar(name, value, "quaternion (x y z w)", SceneFileValues::ParseQuaternion);
}

void SceneFileFieldReader::Field(std::string_view name, Color& value) {
    ReadScalar(name, value, "colour (r g b a)", SceneFileValues::ParseColor);
}

void SceneFileFieldReader::Field(std::string_view name, Color32& value) {
    ReadScalar(name, value, "colour (r g b a, 0 ... 255)", SceneFileValues::ParseColor32);
}

void SceneFileFieldReader::Field(std::string_view name, AssetRefField& asset) {
    if (pass_ != Pass::Values) {
        return;
    }
    std::optional<Text> text = ScalarText(name);
    if (!text) {
        return;
    }
    std::string error;
    if (!asset.Resolve(text->value, &error)) {
        const std::string reason =
            "asset '" + std::string(text->value) + "' for field " + Label(name) + ": " + error;
        if (text->attribute) {
            document_.Error(text->attribute, reason);
        } else {
            document_.Error(text->node, reason);
        }
    }
}

// The Values pass only checks the form and marks the element as used, since the target object may
// not exist yet. The References pass finds the same element again and skips a missing ref without
// a second error.
void SceneFileFieldReader::Field(std::string_view name, ObjectRefField ref) {
    pugi::xml_node element = ChildElement(name, "<name ref=\"/path\"/>");
    if (!element) {
        return;
    }
    pugi::xml_attribute path = element.attribute("ref");
    if (pass_ == Pass::Values) {
        if (!path) {
            document_.Error(element, "reference " + Label(name) + " has no ref=\"/path\"");
        }
        if (!frames_.back().item) {
            for (pugi::xml_attribute a : element.attributes()) {
                if (std::strcmp(a.name(), "ref") != 0 && std::strcmp(a.name(), "type") != 0) {
                    document_.Error(a, "unknown attribute '" + std::string(a.name()) +
                                           "' of reference " + Label(name));
                }
            }
        }
        return;
    }
    if (path) {
        ResolveReference(element, name, ref);
    }
}

// An empty ref sets the reference to null, unlike a missing element, which leaves it as it was. A
// type attribute narrows the target from the object to its first component of that type. Each
// check that fails before the final Set records one error and leaves the reference untouched.
void SceneFileFieldReader::ResolveReference(pugi::xml_node element, std::string_view name,
                                            ObjectRefField ref) {
    pugi::xml_attribute pathAttribute = element.attribute("ref");
    const std::string path = pathAttribute.value();
    if (path.empty()) {
        ref.Set(nullptr);
        return;
    }
    const std::string field = Label(name);
    if (path.front() != '/') {
        document_.Error(pathAttribute, "reference '" + path + "' for field " + field +
                                           " must be a path from the root, starting with '/'");
        return;
    }
    GameObject* go = resolve_ ? resolve_(path) : nullptr;
    if (go == nullptr) {
        document_.Error(pathAttribute,
                        "reference '" + path + "' for field " + field + " does not resolve");
        return;
    }
    Object* target = go;
    if (pugi::xml_attribute typeAttribute = element.attribute("type")) {
        const std::string typeName = typeAttribute.value();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (type == nullptr) {
            document_.Error(typeAttribute, "unknown component type '" + typeName +
                                               "' in reference for field " + field);
            return;
        }
        target = ComponentOfType(*go, *type);
        if (target == nullptr) {
            document_.Error(typeAttribute, "reference '" + path + "' for field " + field +
                                               ": the object has no " + typeName);
            return;
        }
    }
    if (!ref.Set(target)) {
        document_.Error(pathAttribute, "reference '" + path + "' for field " + field +
                                           ": the object has nothing of the field's type");
    }
}

void SceneFileFieldReader::Field(std::string_view name, AnimationCurve& curve) {
    pugi::xml_node element = ChildElement(name, "<name><key time=\"...\" value=\"...\"/></name>");
    if (!element || pass_ != Pass::Values) {
        return;
    }
    // The error list is shared by the whole load, so only its growth from here on tells whether
    // this curve is good; earlier errors must not block it.
    const std::size_t errorsBefore = document_.errorCount();
    for (pugi::xml_attribute a : element.attributes()) {
        document_.Error(a, "unknown attribute '" + std::string(a.name()) + "' of curve " +
                               Label(name));
    }
    // The two flag vectors below run parallel to keys: a rejected key adds to none of the three,
    // so an index means the same key in each.
    std::vector<Keyframe> keys;
    std::vector<bool> hasIn, hasOut;
    std::optional<float> lastTime;
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(child.name(), "key") != 0) {
            document_.Error(child, "unexpected <" + std::string(child.name()) + "> in curve " +
                                       Label(name) + " (elements are <key>)");
            continue;
        }
        Keyframe key;
        bool in = false, out = false;
        if (!ReadKey(child, name, &key, &in, &out)) {
            continue;
        }
        // Times must rise strictly, so 0, 1, 1 is an error at the third key. The time is stored
        // even when out of order: 0, 5, 2, 3 reports the 2 and then accepts the 3, giving one
        // error for one misplaced key.
        if (lastTime && key.time <= *lastTime) {
            document_.Error(child, "key times of field " + Label(name) + " must increase");
        }
        lastTime = key.time;
        keys.push_back(key);
        hasIn.push_back(in);
        hasOut.push_back(out);
    }
    // A curve with a bad key stays as it was (the file fails anyway).
    if (document_.errorCount() == errorsBefore) {
        // Missing slopes are filled in first, since the next line moves keys away. An element with
        // no keys and no errors gets here too and replaces the curve with one built from no keys.
        AnimationCurve::SlopeMissingTangents(keys, hasIn, hasOut);
        curve = AnimationCurve(std::move(keys));
    }
}

// Reads all four numbers even after a failure, so that every problem of the key is reported at
// once. The outputs are written only on success.
bool SceneFileFieldReader::ReadKey(pugi::xml_node element, std::string_view name, Keyframe* key,
                                   bool* hasIn, bool* hasOut) {
    bool bad = false;
    for (pugi::xml_attribute a : element.attributes()) {
        if (KeyPart(a.name()) == nullptr) {
            document_.Error(a, "unknown attribute '" + std::string(a.name()) +
                                   "' of a key of field " + Label(name));
            bad = true;
        }
    }
    const std::optional<float> time = KeyNumber(element, "time", name, &bad);
    const std::optional<float> value = KeyNumber(element, "value", name, &bad);
    const std::optional<float> in = KeyNumber(element, "in", name, &bad);
    const std::optional<float> out = KeyNumber(element, "out", name, &bad);
    // A missing tangent is no failure: it is stored as 0 with its flag false, and only the flag
    // tells it apart from a tangent written as 0.
    if (bad || !time || !value) {
        return false;
    }
    *key = Keyframe{*time, *value, in.value_or(0.0f), out.value_or(0.0f)};
    *hasIn = in.has_value();
    *hasOut = out.has_value();
    return true;
}

std::optional<float> SceneFileFieldReader::KeyNumber(pugi::xml_node element, const char* attribute,
                                                     std::string_view name, bool* bad) {
    // The attribute must be one KeyPart knows, since a null result cannot become a string_view.
    // The wording also picks the rules: "in tangent" ends with "tangent", so it may be missing or
    // infinite, while time and value may not.
    const std::string_view part = KeyPart(attribute);
    const bool tangent = part.ends_with("tangent");
    pugi::xml_attribute a = element.attribute(attribute);
    if (!a) {
        if (!tangent) {
            document_.Error(element,
                            "a key of field " + Label(name) + " has no " + attribute + "=\"...\"");
            *bad = true;
        }
        return std::nullopt;
    }
    // Times and values are finite; an infinite tangent makes a step, NaN means nothing.
    const std::optional<float> v = SceneFileValues::ParseFloat(a.value());
    if (!v || std::isnan(*v) || (!tangent && std::isinf(*v))) {
        document_.Error(a, "bad number '" + std::string(a.value()) + "' for the " +
                               std::string(part) + " of a key of field " + Label(name));
        *bad = true;
        return std::nullopt;
    }
    return v;
}

// A missing element leaves the list alone, while one without items empties it in the Values pass.
// In a list of lists the enclosing item acts as the element, and its own item children are read.
void SceneFileFieldReader::List(std::string_view name, FieldList& list) {
    pugi::xml_node element = ChildElement(name, "<name><item>...</item></name>");
    if (!element) {
        return;
    }
    const std::vector<pugi::xml_node> items = Items(element);
    // Copied, not referenced: push_back in the loop can reallocate frames_ and would leave a
    // reference dangling.
    const std::string label = frames_.back().label;
    if (pass_ == Pass::Values) {
        for (pugi::xml_node child : element.children()) {
            if (child.type() == pugi::node_element && !IsItem(child)) {
                document_.Error(child, "unexpected <" + std::string(child.name()) + "> in list " +
                                           Label(name) + " (elements are <item>)");
            }
        }
        list.resize(items.size());
    }
    // The References pass does not resize, so the lengths may differ there; the smaller one keeps
    // both indexes in range. With 3 items and 2 elements, 2 are visited.
    const std::size_t count = std::min(items.size(), list.size());
    for (std::size_t i = 0; i < count; ++i) {
        frames_.push_back({items[i], true, false, label});
        list.VisitElement(i, *this);
        frames_.pop_back();
    }
}

// A frame is pushed even when the record is missing, so that EndRecord stays paired and the fields
// inside keep their values instead of being looked up in the enclosing element. Absence passes
// down to nested records.
void SceneFileFieldReader::BeginRecord(std::string_view name) {
    const Frame& top = frames_.back();
    Frame next{{}, false, top.absent, top.label + "." + std::string(name.empty() ? "item" : name)};
    if (!top.absent) {
        if (top.item) {
            // A record that is a list item uses the item element itself, now as a container: its
            // fields are read by name, and leftovers are checked when the record ends.
            next.node = top.node;
        } else {
            next.node = ChildElement(name, "<name field=\"...\"/>");
            next.absent = !next.node;
        }
    }
    frames_.push_back(std::move(next));
}

// A call without an open record is ignored, so the component's own frame remains for Finish.
void SceneFileFieldReader::EndRecord() {
    if (frames_.size() <= 1) {
        return;
    }
    Frame done = std::move(frames_.back());
    frames_.pop_back();
    if (pass_ == Pass::Values) {
        ReportUnused(done);
    }
}
