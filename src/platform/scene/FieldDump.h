#pragma once

#include <string>

class Component;
class GameObject;

// A readable text dump of objects and their fields, for debugging and test failure messages:
// one line per object (name, active flag, layer, tag), per component (type, enabled) and per
// field ("name: value"; references as the target's path and type).
class FieldDump {
public:
    static std::string Dump(const GameObject& root);
    static std::string Dump(Component& component);
};
