#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/TypeMacros.h"

namespace uf {

// How the bob moves in one movement state ("Walk", "Run", "Crouch"): how far sideways and up,
// how fast the vertical phase runs against the sideways one, and how long a period takes.
struct BobState {
    UF_RECORD(BobState)
    std::string headBobStateName;
    float horizontalFactor = 0.02f;
    float verticalFactor = 0.02f;
    float speed = 2.0f;
    float interval = 1.0f;
};

// The periodic sideways and vertical offset of a walking head or a carried gun, read from one
// period of a curve. Each owner calls Initialize once, then Offset every frame with the state of
// the player's movement, and adds the result to its rest position.
struct UniversalBob {
    UF_RECORD(UniversalBob)
    bool enableBobbing = true;
    AnimationCurve animationCurve = DefaultCurve();
    std::vector<BobState> bobStates;
    float x = 0.0f;
    float y = 0.0f;
    float curveTime = 0.0f;

    // (0, 0), (0.5, 1.5), (1.5, -1.5), (2, 0), all flat.
    static AnimationCurve DefaultCurve();
    void Initialize();
    // Advances the phases by this frame's game time and reads the curve. Each phase wraps by one
    // period at most per call, so a very long frame reads the curve beyond its last key.
    glm::vec3 Offset(float speed, const BobState& state);
    // The state named `name`, or null.
    const BobState* Find(const std::string& name) const;
};

}  // namespace uf
