/*
 * Turns game time into a bob offset by running two phases, x and y, along one repeating curve.
 * Initialize has to come before Offset, because it takes the period from the curve's last key. The
 * phases carry over between calls, so a change of state does not restart the bob.
 */
#include "kits/fps/UniversalBob.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(BobState) {
    t.Field("headBobStateName", &BobState::headBobStateName);
    t.Field("horizontalFactor", &BobState::horizontalFactor);
    t.Field("verticalFactor", &BobState::verticalFactor);
    t.Field("speed", &BobState::speed);
    t.Field("interval", &BobState::interval);
}

UF_REGISTER_RECORD(UniversalBob) {
    t.Field("enableBobbing", &UniversalBob::enableBobbing);
    t.Field("animationCurve", &UniversalBob::animationCurve);
    t.Field("bobStates", &UniversalBob::bobStates);
    t.Field("x", &UniversalBob::x);
    t.Field("y", &UniversalBob::y);
    t.ReadOnly("curveTime", &UniversalBob::curveTime);
}

AnimationCurve UniversalBob::DefaultCurve() {
    return AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.5f, -1.5f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f, 0.0f}});
}

// Needs calling again if the curve is replaced, or the phases wrap at the old period.
void UniversalBob::Initialize() { curveTime = animationCurve.keys.empty() ? 0.0f : animationCurve.keys.back().time; }

glm::vec3 UniversalBob::Offset(float speed, const BobState& state) {
    // A state without a period would divide by zero: it holds the bob where it is.
    const float step = state.interval > 0.0f ? Time::deltaTime() * speed / state.interval : 0.0f;
    x += step;
    // With speed 2 and interval 1, a frame of 0.02 s moves x by 0.04 and y by 0.08.
    y += step * speed;
    // Subtracting the period keeps the overshoot: 2.03 on a period of 2 goes on from 0.03.
    if (x > curveTime) x -= curveTime;
    if (y > curveTime) y -= curveTime;
    return {animationCurve.Evaluate(x) * state.horizontalFactor, animationCurve.Evaluate(y) * state.verticalFactor,
            0.0f};
}

const BobState* UniversalBob::Find(const std::string& name) const {
    for (const BobState& state : bobStates)
        if (state.headBobStateName == name) return &state;
    return nullptr;
}

}  // namespace uf
