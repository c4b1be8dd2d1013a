/*
 * Turns a GameObject tree or a single component into indented text. DumpObject writes an object's
 * line, then its components, then its children by recursion; DumpComponent writes a header and
 * lets the component's own Fields drive a DumpVisitor, which adds the lines for the values. They
 * append to one stream and pass the indent down, two spaces a level. A list element arrives
 * without a name, so the visitor remembers its index as the label to print.
 */
#include "platform/scene/FieldDump.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cstdio>
#include <sstream>

namespace {

std::string Number(double v) {
    // -0.0 compares equal to 0.0, so this catches it and stores the positive zero.
    if (v == 0.0) {
        v = 0.0; // no "-0"
    }
    char buffer[32];
    // Seven significant digits hide float noise: 0.1f widened to double prints as 0.1, while
    // 1234567.8 becomes 1234568.
    std::snprintf(buffer, sizeof buffer, "%.7G", v);
    return buffer;
}

std::string Tuple(std::initializer_list<double> parts) {
    std::string out = "(";
    for (double part : parts) {
        // Only the opening bracket is there before the first part, so a size above 1 means a
        // separator is due.
        if (out.size() > 1) {
            out += ", ";
        }
        out += Number(part);
    }
    return out + ")";
}

// "[n]", built by appending: prepending to a temporary trips GCC 12's -Wrestrict at -O3.
std::string Bracketed(std::size_t n) {
    std::string out(1, '[');
    out += std::to_string(n);
    out += ']';
    return out;
}

std::string PathOf(const GameObject& go) {
    std::string path = go.name;
    // Each parent goes in front, so Button under Menu under Canvas reads Canvas/Menu/Button.
    for (const Transform* t = go.transform().parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject().name + "/" + path;
    }
    return path;
}

std::string Describe(const Object* target) {
    if (target == nullptr) {
        return "null";
    }
    if (const auto* go = dynamic_cast<const GameObject*>(target)) {
        return PathOf(*go);
    }
    if (const auto* component = dynamic_cast<const Component*>(target)) {
        return PathOf(component->gameObject()) + " (" + component->GetTypeName() + ")";
    }
    return "'" + target->name + "'";
}

// Only reads the values; the references are mutable because loading and copying use the same
// interface.
class DumpVisitor final : public FieldVisitor {
public:
    using FieldVisitor::Field;

    DumpVisitor(std::ostringstream& out, int indent) : out_(out), indent_(indent) {}

    void Field(std::string_view name, bool& v) override { Line(name, v ? "true" : "false"); }
    void Field(std::string_view name, int& v) override { Line(name, std::to_string(v)); }
    void Field(std::string_view name, float& v) override { Line(name, Number(v)); }
    void Field(std::string_view name, double& v) override { Line(name, Number(v)); }
    void Field(std::string_view name, std::string& v) override { Line(name, '"' + v + '"'); }
    void Field(std::string_view name, Vector2& v) override { Line(name, Tuple({v.x, v.y})); }
    void Field(std::string_view name, Vector3& v) override { Line(name, Tuple({v.x, v.y, v.z})); }
    void Field(std::string_view name, Vector4& v) override {
        Line(name, Tuple({v.x, v.y, v.z, v.w}));
    }
    void Field(std::string_view name, Quaternion& v) override {
        Line(name, Tuple({v.x, v.y, v.z, v.w}));
    }
    void Field(std::string_view name, Color& v) override {
        Line(name, "RGBA" + Tuple({v.r, v.g, v.b, v.a}));
    }
    void Field(std::string_view name, Color32& v) override {
        // Braces refuse to convert a non-constant integer to double implicitly, hence the casts.
        Line(name, "RGBA32" + Tuple({double(v.r), double(v.g), double(v.b), double(v.a)}));
    }
    void Field(std::string_view name, ObjectRefField ref) override {
        Line(name, Describe(ref.get()));
    }
    void Field(std::string_view name, AssetRefField& asset) override {
        Line(name, asset.Describe());
    }
    // Like a list, one line per key.
    void Field(std::string_view name, AnimationCurve& curve) override {
        const std::vector<Keyframe>& keys = curve.keys();
        Line(name, Bracketed(keys.size()));
        const std::string outer = element_;
        // Indented only after the size line, so the keys sit one level below it.
        ++indent_;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            element_ = Bracketed(i);
            const Keyframe& k = keys[i];
            Line("", "time " + Number(k.time) + ", value " + Number(k.value) + ", in " +
                         Number(k.inTangent) + ", out " + Number(k.outTangent));
        }
        --indent_;
        element_ = outer;
    }
    void List(std::string_view name, FieldList& list) override {
        Line(name, Bracketed(list.size()));
        // Saved and put back, so that a list inside a list element does not leave its own index
        // behind as the label.
        const std::string outer = element_;
        ++indent_;
        for (std::size_t i = 0; i < list.size(); ++i) {
            element_ = Bracketed(i);
            // The element comes back to this visitor with an empty name, and Line then prints
            // element_ instead, for instance [2].
            list.VisitElement(i, *this);
        }
        --indent_;
        element_ = outer;
    }
    void BeginRecord(std::string_view name) override {
        Line(name, "{");
        ++indent_;
    }
    // No closing brace is written; the end of a record shows only in the smaller indent.
    void EndRecord() override { --indent_; }

private:
    void Line(std::string_view name, const std::string& value) {
        // At indent 2, an element with index 0 and value 5 comes out as four spaces and [0]: 5.
        out_ << std::string(static_cast<std::size_t>(indent_) * 2, ' ')
             << (name.empty() ? std::string_view(element_) : name) << ": " << value << '\n';
    }

    std::ostringstream& out_;
    int indent_;
    std::string element_;
};

void DumpComponent(std::ostringstream& out, Component& component, int indent) {
    out << std::string(static_cast<std::size_t>(indent) * 2, ' ') << component.GetTypeName();
    // Transform values go on the header line, apart from whatever Fields visits below.
    if (const auto* t = dynamic_cast<const Transform*>(&component)) {
        const Vector3 p = t->localPosition();
        const Vector3 r = t->localEulerAngles();
        const Vector3 s = t->localScale();
        out << " position " << Tuple({p.x, p.y, p.z}) << " rotation " << Tuple({r.x, r.y, r.z})
            << " scale " << Tuple({s.x, s.y, s.z});
    }
    if (const auto* b = dynamic_cast<const Behaviour*>(&component); b != nullptr && !b->enabled()) {
        out << " (disabled)";
    }
    out << '\n';
    DumpVisitor visitor(out, indent + 1);
    component.Fields(visitor);
}

void DumpObject(std::ostringstream& out, const GameObject& go, int indent) {
    out << std::string(static_cast<std::size_t>(indent) * 2, ' ') << go.name << " ("
        << (go.activeSelf() ? "active" : "inactive") << ", layer " << go.layer() << ", tag "
        << go.tag << ")\n";
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        DumpComponent(out, go.GetComponentAt(i), indent + 1);
    }
    const Transform& t = go.transform();
    // Children share the indent of the components, one level below their object, and inactive ones
    // are included.
    for (int i = 0; i < t.childCount(); ++i) {
        DumpObject(out, t.GetChild(i)->gameObject(), indent + 1);
    }
}

} // namespace

std::string FieldDump::Dump(const GameObject& root) {
    std::ostringstream out;
    DumpObject(out, root, 0);
    return out.str();
}

std::string FieldDump::Dump(Component& component) {
    std::ostringstream out;
    DumpComponent(out, component, 0);
    return out.str();
}
