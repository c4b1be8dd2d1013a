/*
 * Turns a scene object, or a whole tree of them, into JSON text. Dump writes the object's own
 * state and transform, then hands each component a JsonVisitor, which appends the fields to the
 * same string as the component lists them. DumpTree joins such dumps into one flat array, where
 * the path of each entry shows its place in the tree. References to other objects are written as
 * text and not followed, so objects that point at each other cannot cause endless output.
 */
#include "JsonDump.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The cast matters where char is signed: the bytes of a UTF-8 sequence would be
            // negative there, and so would pass for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                out += buffer;
            } else {
                out += c; // UTF-8 passes through unchanged
            }
        }
    }
    return out + "\"";
}

// Enough digits to read the same float back.
std::string Number(double v) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(v)) {
        return "null";
    }
    // Negative zero compares equal to zero, so it is written as 0 and not as -0.
    if (v == 0.0) {
        return "0";
    }
    char buffer[32];
    // Nine significant digits tell any two floats apart: 0.1f becomes 0.100000001. A double is
    // rounded to the same nine digits.
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}

std::string Array(std::initializer_list<double> parts) {
    std::string out = "[";
    for (const double p : parts) {
        // A size above 1 means something follows the bracket, so a comma is due.
        out += (out.size() > 1 ? ", " : "") + Number(p);
    }
    return out + "]";
}

std::string Vec(Vector3 v) {
    return Array({v.x, v.y, v.z});
}

// Names what a reference points at: a game object by its path, a component by its object's path
// with the type in brackets, as in "Hand/Thumb (Nail)", and another object by its bare name.
std::string Describe(const Object* target) {
    if (target == nullptr) {
        return "null";
    }
    if (const auto* go = dynamic_cast<const GameObject*>(target)) {
        return Quote(JsonDump::PathOf(*go));
    }
    if (const auto* c = dynamic_cast<const Component*>(target)) {
        return Quote(JsonDump::PathOf(c->gameObject()) + " (" + c->GetTypeName() + ")");
    }
    return Quote(target->name);
}

// Writes fields as JSON members; inside a list, elements (which have no names) become array
// items. Each open object or array remembers whether it has an item yet, for the commas.
class JsonVisitor final : public FieldVisitor {
public:
    using FieldVisitor::Field;

    explicit JsonVisitor(std::string& out) : out_(out) {}

    // Opens the outermost object without a Key call, as there is no enclosing object or array to
    // name it in.
    void Open() { Begin('{'); }
    void Close() { End('}'); }

    void Field(std::string_view name, bool& v) override { Item(name, v ? "true" : "false"); }
    void Field(std::string_view name, int& v) override { Item(name, std::to_string(v)); }
    void Field(std::string_view name, float& v) override { Item(name, Number(v)); }
    void Field(std::string_view name, double& v) override { Item(name, Number(v)); }
    void Field(std::string_view name, std::string& v) override { Item(name, Quote(v)); }
    void Field(std::string_view name, Vector2& v) override { Item(name, Array({v.x, v.y})); }
    void Field(std::string_view name, Vector3& v) override { Item(name, Vec(v)); }
    void Field(std::string_view name, Vector4& v) override {
        Item(name, Array({v.x, v.y, v.z, v.w}));
    }
    void Field(std::string_view name, Quaternion& v) override {
        Item(name, Array({v.x, v.y, v.z, v.w}));
    }
    void Field(std::string_view name, Color& v) override {
        Item(name, Array({v.r, v.g, v.b, v.a}));
    }
    void Field(std::string_view name, Color32& v) override {
        Item(name, Array({double(v.r), double(v.g), double(v.b), double(v.a)}));
    }
    void Field(std::string_view name, ObjectRefField ref) override {
        Item(name, Describe(ref.get()));
    }
    // An asset is the path it was loaded from, else its name; null when the slot is empty.
    void Field(std::string_view name, AssetRefField& asset) override {
        Item(name, asset.empty() ? "null" : Quote(asset.Describe()));
    }
    // A curve is its keys, in time order.
    void Field(std::string_view name, AnimationCurve& curve) override {
        std::string keys = "[";
        for (const Keyframe& k : curve.keys()) {
            keys += (keys.size() > 1 ? ", " : "");
            keys += "{\"time\": " + Number(k.time) + ", \"value\": " + Number(k.value) +
                    ", \"in\": " + Number(k.inTangent) + ", \"out\": " + Number(k.outTangent) + "}";
        }
        Item(name, keys + "]");
    }
    void List(std::string_view name, FieldList& list) override {
        // Key has to come before Begin: it places the comma and name by the state of the enclosing
        // object, which Begin then covers with that of the new array.
        Key(name);
        Begin('[');
        for (std::size_t i = 0; i < list.size(); ++i) {
            list.VisitElement(i, *this);
        }
        End(']');
    }
    void BeginRecord(std::string_view name) override {
        Key(name);
        Begin('{');
    }
    void EndRecord() override { End('}'); }

private:
    // Writes what goes before a value. For a field a of 1 and a list b of 2 and 3, a gets only its
    // name, b gets a comma and its name, 2 gets nothing and 3 only a comma, giving {"a": 1, "b":
    // [2, 3]}.
    void Key(std::string_view name) {
        if (!hasItem_.empty() && hasItem_.back()) {
            out_ += ", ";
        }
        if (!hasItem_.empty()) {
            hasItem_.back() = true;
        }
        // Array elements come with an empty name and get no key.
        if (!inArray_.empty() && !inArray_.back()) {
            out_ += Quote(name) + ": ";
        }
    }
    void Item(std::string_view name, const std::string& value) {
        Key(name);
        out_ += value;
    }
    void Begin(char bracket) {
        out_ += bracket;
        // The two stacks grow and shrink together, one entry for each open bracket, so every Begin
        // needs its End.
        hasItem_.push_back(false);
        inArray_.push_back(bracket == '[');
    }
    void End(char bracket) {
        out_ += bracket;
        hasItem_.pop_back();
        inArray_.pop_back();
    }

    std::string& out_;
    std::vector<bool> hasItem_;
    std::vector<bool> inArray_;
};

std::string TransformJson(const Transform& t) {
    return "{\"localPosition\": " + Vec(t.localPosition()) +
           ", \"localEulerAngles\": " + Vec(t.localEulerAngles()) +
           ", \"localScale\": " + Vec(t.localScale()) + ", \"position\": " + Vec(t.position()) +
           ", \"eulerAngles\": " + Vec(t.eulerAngles()) +
           ", \"lossyScale\": " + Vec(t.lossyScale()) + "}";
}

// Behaviours and renderers each carry their own enabled flag; a component that is neither has none
// to read and is reported as enabled.
bool EnabledOf(const Component& c) {
    if (const auto* b = dynamic_cast<const Behaviour*>(&c)) {
        return b->enabled();
    }
    if (const auto* r = dynamic_cast<const Renderer*>(&c)) {
        return r->enabled();
    }
    return true;
}

std::string ComponentJson(Component& c) {
    std::string out = "{\"type\": " + Quote(c.GetTypeName()) +
                      ", \"enabled\": " + (EnabledOf(c) ? "true" : "false") + ", \"fields\": ";
    // The visitor keeps a reference to out, so the fields land right after the "fields" key.
    JsonVisitor visitor(out);
    visitor.Open();
    c.Fields(visitor);
    visitor.Close();
    return out + "}";
}

} // namespace

// Walks up the parents and puts each name in front: C under B under A gives A/B/C. Siblings with
// the same name share a path, so it need not be unique.
std::string JsonDump::PathOf(const GameObject& go) {
    std::string path = go.name;
    for (const Transform* t = go.transform().parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject().name + "/" + path;
    }
    return path;
}

std::string JsonDump::Dump(const GameObject& go) {
    std::string out = "{\"path\": " + Quote(PathOf(go)) + ", \"name\": " + Quote(go.name) +
                      ", \"activeSelf\": " + (go.activeSelf() ? "true" : "false") +
                      ", \"activeInHierarchy\": " + (go.activeInHierarchy() ? "true" : "false") +
                      ", \"layer\": " + std::to_string(go.layer()) + ", \"tag\": " + Quote(go.tag) +
                      ", \"transform\": " + TransformJson(go.transform()) + ", \"components\": [";
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        out += (i > 0 ? ", " : "") + ComponentJson(go.GetComponentAt(i));
    }
    return out + "]}\n";
}

// Visits depth first with its own stack instead of recursion, each parent before its children.
// Inactive objects are listed too.
std::string JsonDump::DumpTree(const GameObject& root) {
    std::string out = "[\n";
    bool first = true;
    std::vector<const Transform*> pending{&root.transform()};
    while (!pending.empty()) {
        const Transform* t = pending.back();
        pending.pop_back();
        out += (first ? "" : ",\n") + Dump(t->gameObject());
        out.pop_back(); // the dump's own line end
        first = false;
        // Pushed last to first because the stack gives back the newest entry first. With children
        // A and B, A is taken next, then A's own children, and B after them.
        for (int i = t->childCount() - 1; i >= 0; --i) {
            pending.push_back(t->GetChild(i));
        }
    }
    return out + "\n]\n";
}
