#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class ParticleSystem;
class Transform;

// A pooled hit effect at work: it rides on what was hit (keeping its place and turn relative to
// it, as a child would) and ends after its time, or when what it rides on is gone or switched
// off. It stays out of the object tree on purpose: a hit changes no parent, so the lookups that
// are kept while the tree stays the same (the gun's clip players, the hit rules' targets) hold.
// While disabled it is idle, free for the next hit.
class AttachedEffect : public Behaviour {
    UF_OBJECT(AttachedEffect)
public:
    // From the object's present pose, following `target` (none: staying put) for `seconds`.
    void Begin(Transform* target, float seconds);
    bool idle() const { return !enabled(); }
    ParticleSystem* effect();

    void LateUpdate() override;

private:
    void End();

    Ref<ParticleSystem> effect_;
    Ref<Transform> target_;
    bool attached_ = false;
    glm::vec3 offset_{0.0f};                  // the place in the target's space
    glm::quat turn_{1.0f, 0.0f, 0.0f, 0.0f};  // the rotation relative to the target's
    float until_ = 0.0f;
};

}  // namespace uf
