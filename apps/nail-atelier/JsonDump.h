#pragma once

#include <string>

class GameObject;

// One object as JSON for scenario checks: its path, name, active state, layer and tag, its
// local and world placement, and every component's fields as the field visitor lists them.
//
//   {"path": "A/B", "name": "B", "activeSelf": true, "activeInHierarchy": true, "layer": 8,
//    "tag": "Untagged",
//    "transform": {"localPosition": [x, y, z], "localEulerAngles": [...], "localScale": [...],
//                  "position": [...], "eulerAngles": [...], "lossyScale": [...]},
//    "components": [{"type": "Camera", "enabled": true, "fields": {"fieldOfView": 60, ...}}]}
//
// Vectors, quaternions and colours are arrays; references are the target's path (with the
// component type in parentheses for a component) or null; lists are arrays and records objects.
// Numbers that are not finite are written as null, since JSON has no such numbers.
class JsonDump {
public:
    static std::string Dump(const GameObject& object);
    // The object and all its descendants, depth first in sibling order, as a JSON array of
    // the objects' dumps.
    static std::string DumpTree(const GameObject& object);
    // The object's path from its root, "Root/Child".
    static std::string PathOf(const GameObject& object);
};
