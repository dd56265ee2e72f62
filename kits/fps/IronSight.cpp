/*
 * Moves a gun between its rest and aimed poses while easing the main camera's field of view, the
 * vignette scale and the time scale. Init must come first, since it stores the gun and the view's
 * rest values that later calls return to. tweenIronSight runs one transition over several frames,
 * and RestNow undoes an aim in a single call. Both are steered by canTween, which is false from
 * the first aim-in step until the gun is back at rest.
 */
#include "kits/fps/IronSight.h"

#include <algorithm>

#include "engine/base/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace uf {

UF_REGISTER_RECORD(IronSight) {
    t.Field("useIronsight", &IronSight::useIronsight);
    t.Field("canTween", &IronSight::canTween);
    t.Field("vignetteImage", &IronSight::vignetteImage);
    t.Field("tweenPosition", &IronSight::tweenPosition);
    t.Field("tweenRotation", &IronSight::tweenRotation);
    t.Field("tweenFOVTo", &IronSight::tweenFOVTo);
    t.Field("tweenVignetteScaleTo", &IronSight::tweenVignetteScaleTo);
    t.Field("tweenTimescaleTo", &IronSight::tweenTimescaleTo);
    t.Field("ironsightTweenDuration", &IronSight::ironsightTweenDuration);
    t.ReadOnly("cacheFov", &IronSight::cacheFov);
    t.ReadOnly("cacheVignetteScale", &IronSight::cacheVignetteScale);
    t.ReadOnly("cacheTimescale", &IronSight::cacheTimescale);
    t.ReadOnly("cachePos", &IronSight::cachePos);
    t.Field("firstPersonScope", &IronSight::firstPersonScope);
}

void IronSight::Init(float fov, float timescale, Transform* wpnObject) {
    GameObject* vignette = GameObject::Find("ScreenVignett");
    vignetteImage = vignette ? vignette->transform() : nullptr;
    cacheFov = fov;
    // Without a vignette object the scale falls back to 1, and StepView leaves the vignette out.
    cacheVignetteScale = vignette ? vignette->transform()->localScale().x : 1.0f;
    cacheTimescale = timescale;
    _weaponObject = wpnObject;
}

// The view moves a fraction t of the way from where it is each frame: it eases in and ends
// close to, not exactly at, its target.
void IronSight::StepView(float fov, float vignette, float timescale, float t) const {
    // Since each step starts from the current value, the steps compound: from 60 towards 50, t =
    // 0.5 gives 55 and a following t = 0.75 gives 51.25. A t of 1 lands on the target, which
    // RestNow relies on.
    if (Camera* cam = Camera::main()) cam->fieldOfView += (fov - cam->fieldOfView) * t;
    if (Transform* v = vignetteImage.get()) v->SetLocalScale(v->localScale() + (glm::vec3(vignette) - v->localScale()) * t);
    const float now = Time::timeScale();
    Time::SetTimeScale(now + (timescale - now) * t);
}

void IronSight::RestNow() {
    // Nothing to undo at rest. Past this point an aim-in has run, so cachePos and cacheRot have
    // been filled.
    if (canTween) return;
    canTween = true;
    if (Transform* gun = _weaponObject.get()) {
        gun->SetLocalPosition(cachePos);
        gun->SetLocalRotation(cacheRot);
    }
    StepView(cacheFov, cacheVignetteScale, cacheTimescale, 1.0f);
}

Routine IronSight::tweenIronSight(bool ironSightInput) {
    Transform* gun = _weaponObject.get();
    if (!gun) co_return;
    // A zero cachePos counts as not yet recorded; the rest pose is read here before the first step
    // moves the gun.
    if (cachePos == glm::vec3(0.0f)) {
        cacheRot = gun->localRotation();
        cachePos = gun->localPosition();
    }
    if (ironSightInput == !canTween) co_return;  // already aimed (or moving in) / already at rest
    const float duration = ironsightTweenDuration;
    const glm::quat aimed = QuatFromEuler(tweenRotation);
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Time::deltaTime()) {
        // The gun may have been destroyed during the wait, so it is fetched anew after every
        // frame.
        if (!(gun = _weaponObject.get())) co_return;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (ironSightInput) {
            canTween = false;
            gun->SetLocalPosition(glm::mix(cachePos, tweenPosition, t));
            gun->SetLocalRotation(glm::normalize(glm::slerp(cacheRot, aimed, t)));
            StepView(tweenFOVTo, tweenVignetteScaleTo, tweenTimescaleTo, t);
        } else {
            gun->SetLocalPosition(glm::mix(tweenPosition, cachePos, t));
            gun->SetLocalRotation(glm::normalize(glm::slerp(aimed, cacheRot, t)));
            StepView(cacheFov, cacheVignetteScale, cacheTimescale, t);
        }
        co_await NextFrame{};
    }
    if (!(gun = _weaponObject.get())) co_return;
    // The loop ends before t reaches 1, so the exact end pose is set here. With a duration of 0.25
    // and frames of 0.1, t runs 0, 0.4, 0.8.
    gun->SetLocalPosition(ironSightInput ? tweenPosition : cachePos);
    gun->SetLocalRotation(ironSightInput ? aimed : cacheRot);
    // Set only at the end of an aim-out, so an aim-in asked for during it is refused.
    if (!ironSightInput) canTween = true;
}

}  // namespace uf
