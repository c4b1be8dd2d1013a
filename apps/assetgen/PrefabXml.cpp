/*
 * Builds a prefab's XML tree in memory and prints it as text. Root starts the tree, Object nests
 * further objects in it, and the component helpers attach parts to the node they are given. The
 * returned nodes are only handles into doc_, so they must not outlive the PrefabXml. Values equal
 * to the default are mostly left out, so a reader has to fill them in.
 */
#include "PrefabXml.h"

#include <cmath>
#include <cstdio>
#include <sstream>

// Values under a millionth become "0", which also removes a negative zero: -4E-8 gives "0", while
// 0.25 stays "0.25".
std::string FormatNumber(float v) {
    char buf[32];
    // Near-zero noise from rotations would only make the files harder to read.
    const float clean = std::fabs(v) < 1e-6f ? 0.0f : v;
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(clean));
    return buf;
}

PrefabXml::PrefabXml() = default;

pugi::xml_node PrefabXml::Root(std::string_view name) {
    pugi::xml_node prefab = doc_.append_child("prefab");
    return Object(prefab, name);
}

// A missing layer means 0 and a missing active means active. The name is copied to a std::string
// because pugixml wants a terminated string and a string_view need not be one.
pugi::xml_node PrefabXml::Object(pugi::xml_node parent, std::string_view name, int layer,
                                 bool active) {
    pugi::xml_node object = parent.append_child("object");
    object.append_attribute("name") = std::string(name).c_str();
    if (layer != 0) {
        object.append_attribute("layer") = layer;
    }
    if (!active) {
        object.append_attribute("active") = "0";
    }
    return object;
}

// Can run after components or children were added, but only once per object, since each call adds
// another element. Position is written even when zero; rotation goes out as Euler angles.
void PrefabXml::SetTransform(pugi::xml_node object, Vector3 position, Quaternion rotation,
                             Vector3 scale) {
    // The transform comes first among the object's elements.
    pugi::xml_node t = object.prepend_child("transform");
    Attribute(t, "position", position);
    const Vector3 euler = rotation.eulerAngles();
    if (euler != Vector3::zero()) {
        Attribute(t, "rotation", euler);
    }
    if (scale != Vector3::one()) {
        Attribute(t, "scale", scale);
    }
}

// Components keep their call order even when children already exist: with transform, MeshFilter,
// object present, a new MeshRenderer lands between the last two.
pugi::xml_node PrefabXml::Component(pugi::xml_node object, std::string_view type) {
    // Components go before child objects, so a reader sees the object's parts first.
    pugi::xml_node firstChild =
        object.find_child([](pugi::xml_node n) { return std::string_view(n.name()) == "object"; });
    return firstChild ? object.insert_child_before(std::string(type).c_str(), firstChild)
                      : object.append_child(std::string(type).c_str());
}

// The other overloads end here. It appends without looking for the name, so setting one twice
// leaves two attributes.
void PrefabXml::Attribute(pugi::xml_node element, std::string_view name, std::string_view value) {
    element.append_attribute(std::string(name).c_str()) = std::string(value).c_str();
}

void PrefabXml::Attribute(pugi::xml_node element, std::string_view name, float value) {
    Attribute(element, name, FormatNumber(value));
}

void PrefabXml::Attribute(pugi::xml_node element, std::string_view name, Vector3 value) {
    Attribute(element, name,
              FormatNumber(value.x) + " " + FormatNumber(value.y) + " " + FormatNumber(value.z));
}

void PrefabXml::MeshFilter(pugi::xml_node object, std::string_view mesh) {
    Attribute(Component(object, "MeshFilter"), "sharedMesh", mesh);
}

void PrefabXml::MeshRenderer(pugi::xml_node object,
                             std::initializer_list<std::string_view> materials, bool enabled) {
    pugi::xml_node r = Component(object, "MeshRenderer");
    if (!enabled) {
        Attribute(r, "enabled", "0");
    }
    // One item per material, in the order given.
    pugi::xml_node list = r.append_child("materials");
    for (std::string_view m : materials) {
        list.append_child("item").text() = std::string(m).c_str();
    }
}

void PrefabXml::MeshCollider(pugi::xml_node object, std::string_view mesh, bool enabled) {
    pugi::xml_node c = Component(object, "MeshCollider");
    Attribute(c, "sharedMesh", mesh);
    if (!enabled) {
        Attribute(c, "enabled", "0");
    }
}

void PrefabXml::BoxCollider(pugi::xml_node object, Vector3 center, Vector3 size) {
    pugi::xml_node c = Component(object, "BoxCollider");
    Attribute(c, "center", center);
    Attribute(c, "size", size);
}

// Leaves the tree as it is, so it can be called again after further additions.
std::string PrefabXml::Text() const {
    std::ostringstream out;
    doc_.save(out, "  ", pugi::format_default | pugi::format_no_declaration);
    return out.str();
}
