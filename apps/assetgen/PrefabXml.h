#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

// Writes prefab files in the scene file format: objects with transforms and components whose
// fields are attributes or child elements.
class PrefabXml {
public:
    PrefabXml();

    // The prefab's one root object.
    pugi::xml_node Root(std::string_view name);
    static pugi::xml_node Object(pugi::xml_node parent, std::string_view name, int layer = 0,
                                 bool active = true);
    static void SetTransform(pugi::xml_node object, Vector3 position,
                             Quaternion rotation = Quaternion::identity(),
                             Vector3 scale = Vector3::one());
    // A component element with attribute fields added by the caller.
    static pugi::xml_node Component(pugi::xml_node object, std::string_view type);
    static void Attribute(pugi::xml_node element, std::string_view name, std::string_view value);
    static void Attribute(pugi::xml_node element, std::string_view name, float value);
    static void Attribute(pugi::xml_node element, std::string_view name, Vector3 value);

    // Common pieces.
    static void MeshFilter(pugi::xml_node object, std::string_view mesh);
    static void MeshRenderer(pugi::xml_node object,
                             std::initializer_list<std::string_view> materials,
                             bool enabled = true);
    // The mesh is given: an inactive object has not taken its MeshFilter's yet.
    static void MeshCollider(pugi::xml_node object, std::string_view mesh, bool enabled = true);
    static void BoxCollider(pugi::xml_node object, Vector3 center, Vector3 size);

    std::string Text() const;

private:
    pugi::xml_document doc_;
};

// %.7G, invariant, as the scene reader expects.
std::string FormatNumber(float v);
