#pragma once

#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <optional>
#include <string>
#include <string_view>

// Field values as scene files write them: invariant numbers (floats like %.7G, doubles in the
// shortest form that reads back exactly, whatever the process locale), flags "1"/"0", tuples as
// space-separated numbers. Parsers return nullopt for text that is not exactly one such value.
class SceneFileValues {
public:
    static std::optional<bool> ParseFlag(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<Vector2> ParseVector2(std::string_view text);
    static std::optional<Vector3> ParseVector3(std::string_view text);
    static std::optional<Vector4> ParseVector4(std::string_view text);
    static std::optional<Quaternion> ParseQuaternion(std::string_view text);
    static std::optional<Color> ParseColor(std::string_view text);
    static std::optional<Color32> ParseColor32(std::string_view text);

    static std::string Flag(bool value) { return value ? "1" : "0"; }
    static std::string Int(int value) { return std::to_string(value); }
    static std::string Float(float value);
    static std::string Double(double value);
    static std::string Vector(const Vector2& v);
    static std::string Vector(const Vector3& v);
    static std::string Vector(const Vector4& v);
    static std::string Vector(const Quaternion& q);
    static std::string Colour(const Color& c);
    static std::string Colour(const Color32& c);
};
