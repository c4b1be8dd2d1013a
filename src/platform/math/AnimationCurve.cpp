/*
 * Builds float curves from keys and samples them. Evaluate finds its segment by binary search, so
 * it depends on the time order that the constructors set up by sorting and AddKey keeps by
 * inserting in place. SlopeMissingTangents works on a plain key vector, before a curve is made
 * from it.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Cubic Hermite from a to b at s in 0 ... 1, tangents scaled by the segment length.
float Hermite(const Keyframe& a, const Keyframe& b, float s) {
    // Tangents are slopes per unit of time while s runs 0 ... 1, so both are multiplied by dt
    // below.
    const float dt = b.time - a.time;
    const float m0 = a.outTangent;
    const float m1 = b.inTangent;
    // Infinity in the sum would give infinite or NaN results. The step's jump comes exactly at
    // b.time, where Evaluate no longer picks this segment.
    if (!std::isfinite(m0) || !std::isfinite(m1)) {
        return a.value;
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    // At s = 0.5 the four weights are 0.5, 0.125, 0.5 and -0.125.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * m0 + h01 * b.value + h11 * dt * m1;
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0}, {t1, v1}};
}

void AnimationCurve::SlopeMissingTangents(std::vector<Keyframe>& keys,
                                          const std::vector<bool>& hasIn,
                                          const std::vector<bool>& hasOut) {
    const auto slope = [&keys](std::size_t a, std::size_t b) {
        const float dt = keys[b].time - keys[a].time;
        // Keys at the same time get slope 0 instead of a division by zero.
        return dt > 0.0f ? (keys[b].value - keys[a].value) / dt : 0.0f;
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!hasIn[i]) {
            keys[i].inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
        }
        if (!hasOut[i]) {
            keys[i].outTangent = i + 1 < keys.size() ? slope(i, i + 1) : 0.0f;
        }
    }
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    // lower_bound gives the first key not earlier than the new one, so only this key needs
    // checking for an equal time.
    if (at != keys_.end() && at->time == key.time) {
        return -1;
    }
    const auto index = at - keys_.begin(); // insert invalidates the iterators
    keys_.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) {
        keys_.erase(keys_.begin() + index);
    }
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (!(t > keys_.front().time)) { // NaN lands here too
        return keys_.front().value;
    }
    if (t >= keys_.back().time) {
        return keys_.back().value;
    }
    // First key strictly after t; the segment is [right - 1, right].
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{t, 0.0f}, EarlierKey);
    // The early returns leave only front time < t < back time, so right is neither begin() nor
    // end(), and a.time <= t < b.time keeps the divisor above zero.
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    return Hermite(a, b, (t - a.time) / (b.time - a.time));
}
