/*
 * Drives a callback with progress over a span of time, and builds a scale punch and a turn about
 * the vertical on it. Run hands a shared tween to the animation system, and Step advances its
 * clock and calls back. Both motions capture their start values up front and compute each frame
 * from those, so rounding does not pile up.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/base/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace uf {

namespace {

// The punch's shape: one swing per half sine, fading linearly to 0; the swings against the
// punch are scaled by the elasticity. Never beyond 1 in size.
float PunchWave(float s, int swings, float elasticity) {
    // With 3 swings and elasticity 0.5, s = 0.5 is the middle of the second swing: the sine is -1,
    // halved to -0.5, then faded to -0.25.
    float w = std::sin(glm::pi<float>() * static_cast<float>(swings) * s);
    if (w < 0.0f) w *= elasticity;
    return (1.0f - s) * w;
}

float EaseOutQuad(float s) { return s * (2.0f - s); }

// The turn in degrees from `from` to `to` the short way, in [-180, 180).
float ShortestTurn(float from, float to) {
    // From 350 to 10 the difference is -340; adding 540 gives 200, and taking 180 off leaves a
    // turn of 20.
    return static_cast<float>(std::fmod(std::fmod(to - from, 360.0) + 540.0, 360.0) - 180.0);
}

}  // namespace

Tween::Tween(Object* life, float duration, Apply apply) : life_(life), duration_(duration), apply_(std::move(apply)) {}

TweenHandle Tween::Run(Object* life, float duration, Apply apply) {
    if (!life || !apply) return {};
    // Written as a negation so that NaN lands here too.
    if (!(duration > 0.0f) || !std::isfinite(duration)) {
        apply(1.0f);
        return {};
    }
    return AnimationSystem::Find()->Add(std::make_shared<Tween>(life, duration, std::move(apply)));
}

bool Tween::Step(float dt) {
    if (!IsActive()) return false;
    elapsed_ += dt;
    if (elapsed_ + Time::kDueSlack >= duration_) {
        // Set before the callback, so a Kill from inside it does nothing.
        done_ = true;
        apply_(1.0f);
        return false;
    }
    apply_(static_cast<float>(elapsed_ / duration_));
    return true;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    done_ = true;
    if (complete) apply_(1.0f);
}

TweenHandle Tween::PunchScale(Transform* target, glm::vec3 strength, float duration, int vibrato, float elasticity) {
    if (!target) return {};
    const glm::vec3 start = target->localScale();
    // 10 swings a second over 0.25 s make 2.5, rounded to 3; a very short punch still gets one.
    const int swings = std::max(1, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
    const float elastic = std::clamp(elasticity, 0.0f, 1.0f);
    Ref<Transform> t = target;
    return Run(target, duration, [t, start, strength, swings, elastic](float s) {
        if (!t) return;
        t->SetLocalScale(s >= 1.0f ? start : start + strength * PunchWave(s, swings, elastic));
    });
}

TweenHandle Tween::LookAt(Transform* target, glm::vec3 point, float duration) {
    if (!target) return {};
    const glm::quat start = target->rotation();
    const glm::vec3 to = point - target->position();
    // Straight above or below: there is no yaw to face it with.
    const float turn = to.x == 0.0f && to.z == 0.0f
                           ? 0.0f
                           : ShortestTurn(EulerFromQuat(start).y, glm::degrees(std::atan2(to.x, to.z)));
    Ref<Transform> t = target;
    return Run(target, duration, [t, start, turn](float s) {
        if (!t) return;
        const float degrees = s >= 1.0f ? turn : turn * EaseOutQuad(s);
        // Multiplying from the left turns about the world's axis, so the start's tilt is kept.
        t->SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * start);
    });
}

}  // namespace uf
