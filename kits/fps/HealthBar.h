#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Image;

// A bar over something with health (an IHealthSource on this object or above it): on every
// hit StartAnimation eases the fill to the owner's health over `easeTime`.
class HealthBar : public Behaviour {
    UF_OBJECT(HealthBar)
public:
    Ref<Image> fill;
    float easeTime = 0.3f;

    void StartAnimation();

private:
    Routine Ease();
    RoutineHandle easing_;
};

}  // namespace uf
