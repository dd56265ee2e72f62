#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Pose.h"
#include "engine/base/Ref.h"

namespace uf {

class Transform;

// Puts a pose offset on a transform for the rest of a frame and takes it off again, so that
// between frames the transform holds its rest pose: game code, physics and agents move the
// object as if it were not animated, and the pose rides on top of wherever they put it.
class PoseTrack {
public:
    // Takes off any offset still on, then puts this one on `target`'s current values.
    void Apply(Transform* target, const PoseOffset& offset);
    // Back to the rest values, unless something else wrote the transform since Apply: then its
    // value stands.
    void Restore();
    bool IsApplied() const { return applied_; }

private:
    Ref<Transform> target_;
    glm::vec3 restPosition_{0.0f}, posedPosition_{0.0f};
    glm::quat restRotation_{1, 0, 0, 0}, posedRotation_{1, 0, 0, 0};
    bool applied_ = false;
};

}  // namespace uf
