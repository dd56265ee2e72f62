/*
 * Moves a bar's fill towards its owner's health with one coroutine. StartAnimation replaces the
 * running coroutine, so two never write the same fill. Ease looks the owner up again each frame
 * and stops once the bar or owner is gone.
 */
#include "kits/fps/HealthBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "kits/fps/IHealthSource.h"

namespace uf {

UF_REGISTER(HealthBar, Behaviour) {
    t.Field("fill", &HealthBar::fill);
    t.Field("easeTime", &HealthBar::easeTime);
    t.Method("StartAnimation", &HealthBar::StartAnimation);
}

void HealthBar::StartAnimation() {
    if (!Required(fill, *this, "fill") || !gameObject()->activeInHierarchy()) return;
    if (easing_) StopCoroutine(easing_);
    easing_ = StartCoroutine(Ease());
}

// The health is read again every frame: the hit that starts the animation lands after it.
Routine HealthBar::Ease() {
    const float start = fill->fillAmount;
    for (float t = 0.0f;; t += Time::deltaTime()) {
        Image* bar = fill.get();
        const IHealthSource* owner = GetComponentInParent<IHealthSource>();
        if (!bar || !owner) co_return;
        // The fraction is held to 0..1. With start 1.0, target 0.6 and easeTime 0.3, the fill is
        // 0.8 at t = 0.15.
        const float target = std::clamp(owner->HealthFraction(), 0.0f, 1.0f);
        // Tested before the division, so an easeTime of 0 sets the target at once.
        if (t >= easeTime) {
            bar->SetFillAmount(target);
            co_return;
        }
        bar->SetFillAmount(start + (target - start) * (t / easeTime));
        co_await NextFrame{};
    }
}

}  // namespace uf
