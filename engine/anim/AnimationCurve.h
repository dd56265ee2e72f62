#pragma once
#include <vector>

#include "engine/reflect/Codecs.h"

namespace uf {

// One key of a curve: the value at a time, and the slopes (value per second) arriving at it and
// leaving it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    bool operator==(const Keyframe&) const = default;
};

// A value over time through keys, cubic Hermite between neighbours; held at the first value
// before the first key and at the last value after the last one.
class AnimationCurve {
public:
    std::vector<Keyframe> keys;  // in increasing time

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> sortedKeys) : keys(std::move(sortedKeys)) {}

    // 0 without keys; a single key is a constant.
    float Evaluate(float time) const;
    // Inserts in time order; -1 (and nothing added) when a key already sits at that time.
    int AddKey(const Keyframe& key);
    // A key with flat tangents.
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    // Sets every tangent to 0: each key becomes a smooth stop.
    void FlattenTangents();
    int length() const { return static_cast<int>(keys.size()); }

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), starting and stopping smoothly.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    bool operator==(const AnimationCurve&) const = default;
};

// Scene data: {"keys": [[time, value, inTangent, outTangent], ...]}; [time, value] is a key with
// flat tangents. Times must increase.
template <>
struct CodecOf<AnimationCurve> {
    static const FieldCodec& Get();
};

}  // namespace uf
