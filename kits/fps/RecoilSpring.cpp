/*
 * Poses a weapon model each frame as its rest pose plus three decaying or walking offsets. Init
 * must come first, as it records that rest pose; Kick and Sway then only add to the stored
 * offsets, and Update fades them and writes the transform.
 */
#include "kits/fps/RecoilSpring.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/base/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(RecoilSpring) {
    t.Field("returnSpeed", &RecoilSpring::returnSpeed);
    t.Field("kickBack", &RecoilSpring::kickBack);
    t.Field("bobAmount", &RecoilSpring::bobAmount);
    t.Field("bobFrequency", &RecoilSpring::bobFrequency);
    t.Field("swayAmount", &RecoilSpring::swayAmount);
    t.Field("swayMax", &RecoilSpring::swayMax);
    t.Field("swayReturn", &RecoilSpring::swayReturn);
}

// Call it while the target stands in its rest pose, since the current local pose is what gets
// stored. A null target leaves Update idle.
void RecoilSpring::Init(Transform* target) {
    target_ = target;
    if (!target) return;
    restPosition_ = target->localPosition();
    restRotation_ = target->localRotation();
}

void RecoilSpring::Kick(float degrees) {
    // Kicks add up, so rapid fire climbs until the decay in Update balances it.
    kickAngle_ += degrees;
    kickOffset_ += kickBack;
}

void RecoilSpring::Sway(const glm::vec2& lookDegrees) {
    const float limit = std::max(swayMax, 0.0f);
    // Subtracting makes the gun lag behind the turn. At 0.25 and a limit of 4, a 10 degree turn
    // gives -2.5, and a second one is held at -4.
    sway_ = glm::clamp(sway_ - lookDegrees * swayAmount, glm::vec2(-limit), glm::vec2(limit));
}

void RecoilSpring::Update(float dt, float distanceMoved) {
    Transform* target = target_.get();
    if (!target || dt <= 0.0f) return;
    // Exponential decay does not depend on the frame rate: at returnSpeed 12, one step of 0.1 s or
    // two of 0.05 s both leave about 30%.
    const float settle = std::exp(-returnSpeed * dt);
    kickAngle_ *= settle;
    kickOffset_ *= settle;
    sway_ *= std::exp(-std::max(swayReturn, 0.0f) * dt);
    // The bob follows walking: it fades in while the carrier moves and out when it stops.
    const float speed = distanceMoved / dt;
    // Full bob from 4 metres per second up; at 2 it is half.
    const float weight = std::min(speed / 4.0f, 1.0f);
    // The cap at 1 keeps a long frame from overshooting the target weight.
    bobWeight_ += (weight - bobWeight_) * std::min(dt * 8.0f, 1.0f);
    bobPhase_ += distanceMoved * bobFrequency;
    const glm::vec3 bob(std::sin(bobPhase_) * bobAmount, -std::abs(std::cos(bobPhase_)) * bobAmount * 0.6f, 0.0f);
    // Built from the rest pose each time, so offsets never accumulate in the transform.
    target->SetLocalPosition(restPosition_ + bob * bobWeight_ + glm::vec3(0.0f, 0.0f, -kickOffset_));
    // Pitch up is a negative x angle; the gun trails a look up by dipping (positive x).
    target->SetLocalRotation(restRotation_ * QuatFromEuler(glm::vec3(-kickAngle_ - sway_.y, sway_.x, 0.0f)));
}

}  // namespace uf
