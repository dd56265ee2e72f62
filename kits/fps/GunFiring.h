#pragma once
#include <glm/vec3.hpp>

namespace uf {

class GunShooter;
class ReadContext;
struct RaycastHit;

// The parts of a gun's firing that do not depend on the trigger: the checks of its stats and
// the pooled bullet.
class GunFiring {
public:
    // A rate above the physics step rate fires several shots in one step, up to this many.
    static constexpr int kMaxShotsPerStep = 4;
    static void CheckStats(const GunShooter& gun, ReadContext& ctx);
    static void FireProjectile(GunShooter& gun);
    // A copy of the gun's impact blast set off at `point` (nothing without one).
    static void Blast(GunShooter& gun, const glm::vec3& point);
};

}  // namespace uf
