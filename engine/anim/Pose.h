#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/base/TypeMacros.h"
#include "engine/reflect/Codecs.h"

namespace uf {

enum class PoseKind { None, Bob, Fall, Swing, Recoil };
UF_ENUM(PoseKind, {"none", (int)PoseKind::None}, {"bob", (int)PoseKind::Bob}, {"fall", (int)PoseKind::Fall},
        {"swing", (int)PoseKind::Swing}, {"recoil", (int)PoseKind::Recoil});

// How far a pose moves its target away from the rest pose at one moment: the rotation turns
// the target in its own axes about `pivot` (a point in the target's own space), then the
// target moves by `translation` along its own axes.
struct PoseOffset {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 pivot{0.0f};
};

// A procedural motion of a simple model, played by an animator state or a clip:
//   bob     up and down by `amplitude` metres, `frequency` times a second (walk, run)
//   fall    turns `angle` degrees about its x axis over the length and stays (death)
//   swing   yaws `angle` and pitches `pitch` degrees out and back over the length (melee)
//   recoil  kicks back `amplitude` metres and up `angle` degrees, then settles (shot)
struct Pose {
    UF_RECORD(Pose)
    PoseKind type = PoseKind::None;
    std::string target;  // a child path below the animated object; empty: the object itself
    float amplitude = 0.0f;
    float frequency = 0.0f;
    float angle = 0.0f;
    float pitch = 0.0f;
    glm::vec3 pivot{0.0f};

    // A pose of that kind with its usual values.
    static Pose Of(PoseKind kind);
    // `time` in seconds since the pose began; a looping pose repeats every `length` seconds,
    // another one holds its end.
    PoseOffset Evaluate(float time, float length, bool loop) const;
};

// Scene data: a kind name ("fall") for a pose with its usual values, or an object
// {"type": "bob", "amplitude": 0.04, ...} whose missing fields keep the kind's usual values.
template <>
struct CodecOf<Pose> {
    static const FieldCodec& Get();
};

}  // namespace uf
