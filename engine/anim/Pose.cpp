/*
 * Computes procedural motions as offsets from the rest pose and reads them from scene data.
 * Evaluate turns the time into a 0..1 phase (bob works from the seconds themselves), shapes it by
 * the pose's kind and returns the offset without changing the pose. The codec starts from the
 * values Of gives for the kind and lets the JSON override them.
 */
#include "engine/anim/Pose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(Pose) {
    t.Field("type", &Pose::type);
    t.Field("target", &Pose::target);
    t.Field("amplitude", &Pose::amplitude);
    t.Field("frequency", &Pose::frequency);
    t.Field("angle", &Pose::angle);
    t.Field("pitch", &Pose::pitch);
    t.Field("pivot", &Pose::pivot);
}

namespace {

constexpr float kRecoilKick = 0.2f;  // share of a recoil spent kicking back; the rest settles

glm::quat AboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// 0..1 through the pose's length.
float Phase(float time, float length, bool loop) {
    // A pose without a length counts as finished, which also avoids dividing by zero: a fall shows
    // fully fallen.
    if (!(length > 0.0f)) return 1.0f;
    // With length 2, time 5 gives 0.5 here; time 2 wraps to 0, so a looping pose never reaches 1.
    if (loop) return std::fmod(std::max(time, 0.0f), length) / length;
    return std::clamp(time / length, 0.0f, 1.0f);
}

// Out fast, back slowly: 0 at both ends, 1 at the end of the kick.
float Kick(float s) {
    // s = 0.1 gives 0.5 on the way out; s = 0.6 gives back = 0.5 and so 0.25 on the way home.
    if (s < kRecoilKick) return s / kRecoilKick;
    const float back = (1.0f - s) / (1.0f - kRecoilKick);
    return back * back;
}

}  // namespace

Pose Pose::Of(PoseKind kind) {
    Pose p;
    p.type = kind;
    switch (kind) {
        case PoseKind::None: break;
        case PoseKind::Bob:
            p.amplitude = 0.05f;
            p.frequency = 2.0f;
            break;
        case PoseKind::Fall: p.angle = -90.0f; break;
        case PoseKind::Swing:
            p.angle = 60.0f;
            p.pitch = 30.0f;
            break;
        case PoseKind::Recoil:
            p.amplitude = 0.05f;
            p.angle = 4.0f;
            break;
    }
    return p;
}

PoseOffset Pose::Evaluate(float time, float length, bool loop) const {
    PoseOffset out;
    const float s = Phase(time, length, loop);
    switch (type) {
        case PoseKind::None: break;
        case PoseKind::Bob: {
            // Seconds, not the phase, so the frequency does not change with the length. At 2 a
            // second and amplitude 0.05 the first peak, 0.05, comes at t = 0.125. Without loop the
            // time stops at length and the height freezes there.
            const float t = loop || !(length > 0.0f) ? time : std::min(time, length);
            out.translation.y = amplitude * std::sin(glm::two_pi<float>() * frequency * t);
            break;
        }
        case PoseKind::Fall:  // accelerating, as a body topples
            // Squared phase: at half the length a -90 degree fall has turned only -22.5 degrees.
            out.rotation = AboutX(angle * s * s);
            out.pivot = pivot;
            break;
        case PoseKind::Swing: {
            const float w = std::sin(glm::pi<float>() * s);
            out.rotation = AboutY(angle * w) * AboutX(pitch * w);
            out.pivot = pivot;
            break;
        }
        case PoseKind::Recoil: {
            const float k = Kick(s);
            out.translation.z = -amplitude * k;
            out.rotation = AboutX(-angle * k);  // muzzle up: negative pitch
            out.pivot = pivot;
            break;
        }
    }
    return out;
}

namespace {

class PoseCodec final : public FieldCodec {
public:
    std::string Describe() const override { return "pose (a kind name or {\"type\": kind, ...})"; }

    void Read(const nlohmann::json& json, void* field, ReadContext& ctx) const override {
        Pose& pose = *static_cast<Pose*>(field);
        if (json.is_string()) {
            PoseKind kind = PoseKind::None;
            CodecFor<PoseKind>().Read(json, &kind, ctx);
            pose = Pose::Of(kind);
            return;
        }
        if (!json.is_object()) return ctx.Error("expected a " + Describe() + ", got " + JsonKindName(json));
        PoseKind kind = PoseKind::None;
        if (json.contains("type")) {
            PointerScope scope(ctx, "type");
            CodecFor<PoseKind>().Read(json["type"], &kind, ctx);
        }
        // Of must come before ReadFields: it replaces the whole pose, so the other order would
        // wipe the values read. {"type": "bob", "amplitude": 0.04} ends with amplitude 0.04 and
        // the usual frequency 2.
        pose = Pose::Of(kind);
        ReadFields(Pose::StaticType(), json, &pose, ctx, {"type"});
        if (pose.frequency < 0.0f) {
            PointerScope scope(ctx, "frequency");
            ctx.Error("frequency must not be negative");
        }
    }

    nlohmann::json Write(const void* field, WriteContext& ctx) const override {
        return WriteFields(Pose::StaticType(), field, ctx);
    }
};

}  // namespace

const FieldCodec& CodecOf<Pose>::Get() {
    static const PoseCodec codec;
    return codec;
}

}  // namespace uf
