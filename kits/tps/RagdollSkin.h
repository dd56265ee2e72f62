#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/TypeMacros.h"
#include "engine/core/Behaviour.h"

namespace uf {

class MeshRenderer;
class Transform;

// One bone of a skinned model carried by one body of a ragdoll.
struct RagdollBone {
    UF_RECORD(RagdollBone)
    Ref<Transform> body;  // the ragdoll part (its rigid body's object)
    std::string bone;     // the model's bone, by its node name
};

// Hands a skinned character over to its ragdoll: from Follow() on, every listed bone keeps the
// place it had on its body at that moment, so the mesh bends the way the bodies fall. Listed
// parents before children (the hips first), each bone is placed after the one above it.
class RagdollSkin : public Behaviour {
    UF_OBJECT(RagdollSkin)
public:
    std::vector<RagdollBone> bones;
    Ref<MeshRenderer> rig;  // the skinned model; the first one under this object when not set

    void Follow();
    void Release();
    bool following() const { return following_; }

    void LateUpdate() override;
    void CheckFields(ReadContext& ctx) const override;

private:
    struct Hold {
        Ref<Transform> body;
        Ref<Transform> bone;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    MeshRenderer* Rig() const;

    std::vector<Hold> holds_;
    bool following_ = false;
};

}  // namespace uf
