/*
 * Evaluates a curve of keys by cubic Hermite interpolation, builds common shapes and reads and
 * writes curves as JSON. Evaluate and AddKey search the keys by halving, so the keys must stay
 * sorted by time; AddKey inserts in place, the builders swap reversed ends, and the codec refuses
 * times that do not increase.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace uf {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // Outside the keys the end values hold. These two returns also cover a curve with a single
    // key.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; both neighbours exist here.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // An infinite tangent is a step: hold the value until the next key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    // Above 0, because next is strictly later than time and k0 is not.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are value per unit of time, so dt scales them to the segment. With flat tangents
    // from value 0 at time 0 to 10 at time 2, time 0.5 gives s = 0.25, h01 = 0.15625 and a result
    // of 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at =
        std::lower_bound(keys.begin(), keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    // A key already at that time is kept, and -1 tells the caller nothing was added.
    if (at != keys.end() && at->time == key.time) return -1;
    const auto inserted = keys.insert(at, key);  // may move the keys: measure after
    return static_cast<int>(inserted - keys.begin());
}

void AnimationCurve::FlattenTangents() {
    for (Keyframe& k : keys) k.inTangent = k.outTangent = 0.0f;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so the curve becomes one key holding the
    // second value.
    if (t1 == t0) return AnimationCurve({{t0, v1, 0, 0}});
    if (t1 < t0) {
        std::swap(t0, t1);
        std::swap(v0, v1);
    }
    const float slope = (v1 - v0) / (t1 - t0);
    // With both inner tangents equal to the slope, the cubic reduces to a straight line. The outer
    // tangents are not used, since Evaluate holds the end values there.
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t1 == t0) return AnimationCurve({{t0, v1, 0, 0}});
    if (t1 < t0) {
        std::swap(t0, t1);
        std::swap(v0, v1);
    }
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) { return EaseInOut(t0, value, t1, value); }

namespace {

class AnimationCurveCodec final : public FieldCodec {
public:
    std::string Describe() const override { return "curve {\"keys\": [[time, value, inTangent, outTangent], ...]}"; }

    void Read(const nlohmann::json& json, void* field, ReadContext& ctx) const override {
        if (!json.is_object() || !json.contains("keys") || json.size() != 1)
            return ctx.Error("expected a " + Describe() + ", got " + JsonKindName(json));
        const nlohmann::json& list = json["keys"];
        PointerScope keysScope(ctx, "keys");
        if (!list.is_array()) return ctx.Error("expected an array of keys, got " + JsonKindName(list));
        // Filled apart from the field, so a bad key leaves the field's old curve whole.
        AnimationCurve curve;
        for (std::size_t i = 0; i < list.size(); ++i) {
            PointerScope keyScope(ctx, i);
            Keyframe key;
            if (!ReadKey(list[i], key, ctx)) return;
            // Equal times are refused as well as falling ones.
            if (!curve.keys.empty() && key.time <= curve.keys.back().time) return ctx.Error("key times must increase");
            curve.keys.push_back(key);
        }
        *static_cast<AnimationCurve*>(field) = std::move(curve);
    }

    nlohmann::json Write(const void* field, WriteContext&) const override {
        nlohmann::json keys = nlohmann::json::array();
        for (const Keyframe& k : static_cast<const AnimationCurve*>(field)->keys)
            keys.push_back({static_cast<double>(k.time), static_cast<double>(k.value), static_cast<double>(k.inTangent),
                            static_cast<double>(k.outTangent)});
        return {{"keys", keys}};
    }

private:
    static bool ReadKey(const nlohmann::json& j, Keyframe& key, ReadContext& ctx) {
        if (!j.is_array() || (j.size() != 2 && j.size() != 4)) {
            ctx.Error("expected a key [time, value] or [time, value, inTangent, outTangent]");
            return false;
        }
        // A key of two numbers keeps these zeros as flat tangents.
        float v[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < j.size(); ++i) {
            PointerScope scope(ctx, i);
            if (!j[i].is_number()) {
                ctx.Error("expected a number, got " + JsonKindName(j[i]));
                return false;
            }
            const double d = j[i].get<double>();
            // Checked as a double, before narrowing: 1e39 is a finite double but too large for a
            // float. Step tangents, being infinite, therefore cannot be read from JSON.
            if (!std::isfinite(d) || std::abs(d) > FLT_MAX) {
                ctx.Error("number out of range for a float");
                return false;
            }
            v[i] = static_cast<float>(d);
        }
        key = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

}  // namespace

// One codec serves every curve field, as it holds no state.
const FieldCodec& CodecOf<AnimationCurve>::Get() {
    static const AnimationCurveCodec codec;
    return codec;
}

}  // namespace uf
