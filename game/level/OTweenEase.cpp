/*
 * Computes a tween's value at elapsed time t with one pure function per curve, so calls share no
 * state and may come in any order. The curves divide by d, which must not be zero. Both bounce
 * curves go through Bounce, which takes the change c where the others take the end value.
 */
#include "game/level/OTweenEase.h"

#include <cmath>
#include <numbers>

namespace uf {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
}

float OTweenEase::Linear(float t, float b, float e, float d) { return (e - b) * t / d + b; }

float OTweenEase::CubicIn(float t, float b, float e, float d) {
    t /= d;
    return (e - b) * t * t * t + b;
}

float OTweenEase::CubicOut(float t, float b, float e, float d) {
    t = t / d - 1.0f;
    return (e - b) * (t * t * t + 1.0f) + b;
}

float OTweenEase::Bounce(float t, float b, float c, float d) {
    t /= d;
    // Four parabolas of equal steepness meet at full change: at t = 1 / 2.75 the first gives
    // 7.5625 / 7.5625 = 1.
    if (t < 1.0f / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}

float OTweenEase::BounceOut(float t, float b, float e, float d) { return Bounce(t, b, e - b, d); }

float OTweenEase::BounceIn(float t, float b, float e, float d) {
    const float c = e - b;
    // The bounce run backwards: at t = 0 Bounce returns c, which leaves b.
    return c - Bounce(d - t, 0.0f, c, d) + b;
}

float OTweenEase::ElasticIn(float t, float b, float e, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return e;
    const float c = e - b, p = d * 0.3f, s = p / 4.0f;
    t -= 1.0f;
    return -(c * std::pow(2.0f, 10.0f * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
}

float OTweenEase::ElasticOut(float t, float b, float e, float d) {
    if (t == 0.0f) return b;
    t /= d;
    // The sine is still 0.5 here, so without this exit the curve would end c / 2048 away from e.
    if (t == 1.0f) return e;
    const float c = e - b, p = d * 0.3f, s = p / 4.0f;
    return c * std::pow(2.0f, -10.0f * t) * std::sin((t * d - s) * kTwoPi / p) + c + b;
}

}  // namespace uf
