/*
 * Makes a Light on the same object flicker by scaling its intensity. Awake remembers the starting
 * brightness, Update moves a factor towards random targets, and OnDisable restores the brightness
 * and resets the factor to 1.
 */
#include "engine/render/LightFlicker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Light.h"

namespace uf {

UF_REGISTER(LightFlicker, Behaviour) {
    t.Field("amount", &LightFlicker::amount);
    t.Field("rate", &LightFlicker::rate);
}

void LightFlicker::CheckFields(ReadContext& ctx) const {
    // Written as a negated range so that NaN, which fails every comparison, is reported too.
    if (!(amount >= 0.0f && amount <= 1.0f)) {
        PointerScope scope(ctx, "amount");
        ctx.Error("amount must be from 0 to 1, got " + std::to_string(amount));
    }
    if (!(rate > 0.0f && rate <= 120.0f)) {
        PointerScope scope(ctx, "rate");
        ctx.Error("rate must be above 0 and at most 120 a second, got " + std::to_string(rate));
    }
}

void LightFlicker::Awake() {
    light_ = gameObject()->GetComponent<Light>();
    // Read once; Update overwrites later changes to the light's intensity.
    if (light_) base_ = light_->intensity;
}

// Switched off, the light is left at its own brightness.
void LightFlicker::OnDisable() {
    if (light_) light_->intensity = base_;
    current_ = target_ = 1.0f;
}

void LightFlicker::Update() {
    if (!light_) return;
    const float dt = Time::deltaTime();
    if (!(dt > 0.0f)) return;
    // The clamp prevents division by zero. A rate of 10 gives a step of 0.1 s; at dt = 0.02, each
    // update closes 0.6 of the gap.
    const float step = 1.0f / std::clamp(rate, 0.01f, 120.0f);
    untilNext_ -= dt;
    if (untilNext_ <= 0.0f) {
        const float spread = std::clamp(amount, 0.0f, 1.0f);
        // An amount of 0.2 picks a factor between 0.8 and 1.2.
        target_ = Random::Effects().Range(1.0f - spread, 1.0f + spread);
        untilNext_ = step;
    }
    // Most of the way there within one change, never overshooting.
    current_ += (target_ - current_) * std::min(1.0f, 3.0f * dt / step);
    light_->intensity = base_ * current_;
}

}  // namespace uf
