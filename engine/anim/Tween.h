#pragma once
#include <functional>
#include <glm/vec3.hpp>

#include "engine/anim/TweenHandle.h"
#include "engine/base/Ref.h"

namespace uf {

class Object;
class Transform;

// A change over game time, stepped by the animation system: it stops advancing while the time
// scale is 0 and ends with its target. `apply` receives the progress 0..1 and gets exactly 1
// at the end.
class Tween {
public:
    using Apply = std::function<void(float progress)>;

    // A damped oscillation of the local scale around its value now: out by `strength`, back
    // past the start by `elasticity` (0..1) of each swing, `vibrato` swings a second; it ends
    // exactly at the start scale.
    static TweenHandle PunchScale(Transform* target, glm::vec3 strength, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);
    // Turns about the world vertical only, the short way, until the target's forward faces
    // `point`; the yaw is reached at `duration` and not before.
    static TweenHandle LookAt(Transform* target, glm::vec3 point, float duration);
    // Any change over `duration` seconds that lives as long as `life`. Without a positive
    // duration the end value is applied at once and the handle is inactive.
    static TweenHandle Run(Object* life, float duration, Apply apply);

    Tween(Object* life, float duration, Apply apply);
    // Advances; false once finished or its target is gone.
    bool Step(float dt);
    void Kill(bool complete);
    bool IsActive() const { return !done_ && life_; }

private:
    Ref<Object> life_;
    double duration_;
    double elapsed_ = 0.0;
    Apply apply_;
    bool done_ = false;
};

}  // namespace uf
