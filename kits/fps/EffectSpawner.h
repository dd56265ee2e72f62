#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "kits/fps/HitEffect.h"

namespace uf {

class ParticleSystem;
class Transform;

// One-off effects: a copy of a model particle system played at a place and removed after its
// time, and the hit effects of a tag (particle along the normal, attached to what was hit, one
// of its sounds; the particles come from the HitEffectPool).
class EffectSpawner {
public:
    static constexpr float kHitEffectTime = 1.0f;  // seconds a hit's particle lasts

    // Everything that makes the model's particles look and move as they do (picture, blending,
    // colours, sizes, timing), for a copy that plays once.
    static void CopyLook(const ParticleSystem& model, ParticleSystem& copy);
    static ParticleSystem* PlayCopy(const ParticleSystem& model, const glm::vec3& position, const glm::quat& rotation,
                                    Transform* parent, float removeAfter);
    // Every entry of `effects` whose tag is `tag`; the particle ends after kHitEffectTime.
    static void SpawnHit(const std::vector<HitEffect>& effects, const std::string& tag, const glm::vec3& point,
                         const glm::vec3& normal, Transform* attachTo);
};

}  // namespace uf
