#pragma once
#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/base/Ref.h"

namespace uf {

class AttachedEffect;
class ParticleSystem;
class Transform;

// Hit effects come many a second (a held trigger, a shotgun's pellets): rather than an object made
// and deleted for each, every model keeps a ring of copies handed out in turn, the oldest first.
// A ring grows while its oldest copy is still at work, up to kMaxCopies; past that the oldest is
// cut short. Copies live in the scene that was active when they were made and go with it.
class HitEffectPool {
public:
    static constexpr std::size_t kMaxCopies = 32;

    // A copy of `model` played at the pose, riding on `attachTo` (none: in place), ended after
    // `seconds`.
    static ParticleSystem* Play(const ParticleSystem& model, const glm::vec3& position, const glm::quat& rotation,
                                Transform* attachTo, float seconds);
    // The copies of `model` that exist, at work or idle.
    static std::size_t CopiesOf(const ParticleSystem& model);

private:
    struct Ring {
        Ref<const ParticleSystem> model;
        std::vector<Ref<AttachedEffect>> copies;
        std::size_t next = 0;  // the oldest copy
    };
    static Ring& RingOf(const ParticleSystem& model);
    static AttachedEffect* Next(Ring& ring, const ParticleSystem& model);
    static AttachedEffect* MakeCopy(const ParticleSystem& model);

    static inline std::vector<Ring> rings_;
};

}  // namespace uf
