#pragma once

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/SceneFileDocument.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class Component;
class GameObject;

// Reads a component's fields from its element in a scene file. Scalars and assets are
// attributes, references and lists child elements, records child elements holding their own
// fields, curves child elements holding <key> elements; a field the element does not mention
// keeps its value.
//
// Two passes over the same element: Values sets everything but references (so the whole tree
// can exist first) and reports unknown fields; References then resolves the object paths.
class SceneFileFieldReader final : public FieldVisitor {
public:
    enum class Pass { Values, References };
    // The object at a path from the root ("/A/B"), or null.
    using PathResolver = std::function<GameObject*(std::string_view path)>;

    SceneFileFieldReader(SceneFileDocument& document, pugi::xml_node element,
                         const Component& target, Pass pass, PathResolver resolve = {});

    // An attribute the caller handled itself (such as a behaviour's "enabled").
    void MarkUsed(pugi::xml_attribute attribute);
    // After Fields(): reports what the element holds that no field took (Values pass).
    void Finish();

    using FieldVisitor::Field;
    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Vector4& value) override;
    void Field(std::string_view name, Quaternion& value) override;
    void Field(std::string_view name, Color& value) override;
    void Field(std::string_view name, Color32& value) override;
    void Field(std::string_view name, ObjectRefField ref) override;
    void Field(std::string_view name, AssetRefField& asset) override;
    void Field(std::string_view name, AnimationCurve& curve) override;
    void List(std::string_view name, FieldList& list) override;
    void BeginRecord(std::string_view name) override;
    void EndRecord() override;

private:
    // Where fields are read from: a container element (fields by name) or a list item (the
    // value itself); absent when the file does not mention the enclosing record or list.
    struct Frame {
        pugi::xml_node node;
        bool item = false;
        bool absent = false;
        std::string label; // "Camera", "Camera.settings", for messages
    };
    // The text of a scalar field and where it stands, if the file gives one.
    struct Text {
        const char* value;
        pugi::xml_attribute attribute; // empty for a list item's text
        pugi::xml_node node;
    };

    std::optional<Text> ScalarText(std::string_view name);
    // The element of a reference or list field (a list item itself inside lists).
    pugi::xml_node ChildElement(std::string_view name, const char* form);
    template <class T, class Parse>
    void ReadScalar(std::string_view name, T& value, const char* kind, Parse parse);
    void BadValue(const Text& text, std::string_view name, const char* kind);
    void ResolveReference(pugi::xml_node element, std::string_view name, ObjectRefField ref);
    // One <key> of a curve into *key; false (errors reported) if it is not a good key.
    bool ReadKey(pugi::xml_node element, std::string_view name, Keyframe* key, bool* hasIn,
                 bool* hasOut);
    // A number attribute of a key: nullopt if absent (an error for time and value) or bad.
    std::optional<float> KeyNumber(pugi::xml_node element, const char* attribute,
                                   std::string_view name, bool* bad);
    std::string Label(std::string_view name) const;
    void Use(pugi::xml_node node) { used_.insert(node.internal_object()); }
    void Use(pugi::xml_attribute a) { used_.insert(a.internal_object()); }
    bool Used(pugi::xml_node node) const { return used_.contains(node.internal_object()); }
    bool Used(pugi::xml_attribute a) const { return used_.contains(a.internal_object()); }
    void ReportUnused(const Frame& frame);

    SceneFileDocument& document_;
    Pass pass_;
    PathResolver resolve_;
    std::vector<Frame> frames_;
    std::unordered_set<const void*> used_;
};
