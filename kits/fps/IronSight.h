#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/base/TypeMacros.h"
#include "engine/core/Routine.h"

namespace uf {

class Transform;

// A gun raised to the eye: the aimed pose of the gun object and the view's aimed values (field
// of view, the "ScreenVignett" scale, the time scale). The rest values are remembered, and each
// transition is a per-frame routine that the gun (or the weapon handler) starts.
struct IronSight {
    UF_RECORD(IronSight)
    bool useIronsight = true;
    bool canTween = true;  // at rest: an aim-in may start; otherwise an aim-out may
    Ref<Transform> vignetteImage;
    glm::vec3 tweenPosition{0.0f};
    glm::vec3 tweenRotation{0.0f};
    float tweenFOVTo = 50.0f;
    float tweenVignetteScaleTo = 1.0f;
    float tweenTimescaleTo = 0.5f;
    float ironsightTweenDuration = 0.25f;
    float cacheFov = 60.0f;
    float cacheVignetteScale = 1.0f;
    float cacheTimescale = 1.0f;
    glm::vec3 cachePos{0.0f};
    glm::quat cacheRot{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<Transform> _weaponObject;
    // A sniper's sight: aiming shows the scope instead of the gun and the crosshair.
    bool firstPersonScope = false;

    void Init(float fov, float timescale, Transform* wpnObject);
    // The routine towards the aimed pose (true) or the rest pose (false); the caller starts it.
    Routine tweenIronSight(bool ironSightInput);
    bool isAimed() const { return !canTween; }
    // Puts the gun and the view back at rest at once (the gun is being put away: its object's
    // routines end with it, and the view must not stay zoomed and slowed).
    void RestNow();

private:
    void StepView(float fov, float vignette, float timescale, float t) const;
};

}  // namespace uf
