#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

class Light;

// Makes the light on its object waver like a fire's: every 1/`rate` seconds a new brightness
// between (1 − `amount`) and (1 + `amount`) times the light's own is chosen, and the light eases
// towards it. Its draws come from the engine's effects stream, so a flickering fire repeats
// under a seed and never changes what the game draws.
class LightFlicker : public Behaviour {
    UF_OBJECT(LightFlicker)
public:
    float amount = 0.25f;  // 0..1 of the light's intensity
    float rate = 12.0f;    // new brightnesses a second

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void CheckFields(ReadContext& ctx) const override;

private:
    Light* light_ = nullptr;
    float base_ = 0.0f;     // the light's own intensity
    float target_ = 1.0f;   // times base_
    float current_ = 1.0f;  // times base_
    float untilNext_ = 0.0f;
};

}  // namespace uf
