#pragma once

#include <optional>
#include <string_view>

class GameObject;

// Reads and writes one animatable property of an object as a float: the transform's and rect's
// placement ("localPosition.x", "localEulerAngles.z", "localScale", "anchoredPosition.y",
// "sizeDelta.x"), the active flag "m_IsActive", or a float, int or bool field of a component (or
// one channel of a colour or vector field, "color.a") found through the component's Fields().
// Flags read as 1/0 and are set when the value is at least 0.5; ints round to nearest.
class PropertyBinding {
public:
    // type "" or "Transform"/"RectTransform"/"GameObject" for the built-in properties, else a
    // registered component type name.
    static std::optional<float> Get(GameObject& target, std::string_view type,
                                    std::string_view property);
    // False when the object has no such property.
    static bool Set(GameObject& target, std::string_view type, std::string_view property,
                    float value);
};
