#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/base/TypeMacros.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Transform;

// Keeps its object on a bone of a skinned model every frame, after the clips have posed it: a
// head's hit collider stays on the head as the zombie walks, lunges and falls. The model is the
// first skinned mesh with that bone under the follower's parent; `offset` is in the bone's own
// axes (from the joint to the middle of the head). A bone the model does not have is logged
// once and the object stays where it is.
class BoneFollower : public Behaviour {
    UF_OBJECT(BoneFollower)
public:
    std::string bone;
    glm::vec3 offset{0.0f};
    bool followRotation = false;

    void LateUpdate() override;
    void CheckFields(ReadContext& ctx) const override;

private:
    Transform* FindBone();

    Ref<Transform> found_;
    bool reported_ = false;
};

}  // namespace uf
