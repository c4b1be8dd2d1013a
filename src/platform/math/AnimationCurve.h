#pragma once

#include <initializer_list>
#include <vector>

// One key of a curve: the value at a time, with the slopes arriving at and leaving the key.
// An infinite tangent makes the segment it touches a step (it holds the left value).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr bool operator==(const Keyframe&) const = default;
};

// A float curve: cubic Hermite between neighbouring keys, clamped to the first and last values
// outside the key range. Keys are kept sorted by time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through the two points (both tangents the line's slope).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Eases out of the first point and into the second (zero tangents).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // Keys as files give them, sorted by time: a tangent a file leaves out (hasIn[i] or
    // hasOut[i] false) slopes straight to the neighbouring key, so unmarked keys make a
    // polyline; one missing at either end of the curve is flat.
    static void SlopeMissingTangents(std::vector<Keyframe>& keys, const std::vector<bool>& hasIn,
                                     const std::vector<bool>& hasOut);

    // Inserts a key with zero tangents and returns its index, or -1 if a key already sits at
    // exactly that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void RemoveKey(int index); // out-of-range indices are ignored

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    // 0 without keys, the key's value with one key.
    float Evaluate(float t) const;

private:
    std::vector<Keyframe> keys_;
};
