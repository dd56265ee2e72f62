/*
 * Draws the damage of a hit, scales it by the active powerup and hands it to one damage rule
 * shared by all guns. While no rule is set, a hit does nothing.
 */
#include "kits/fps/BulletHits.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/PowerupsManager.h"

namespace uf {

UF_REGISTER_RECORD(BulletHits) {
    t.Field("maxDamage", &BulletHits::maxDamage);
    t.Field("minDamage", &BulletHits::minDamage);
    t.Field("hits", &BulletHits::hits);
}

// Returned by reference so that the game can assign it; the static inside the function exists from
// the first call on.
BulletHits::DamageRule& BulletHits::damageRule() {
    static DamageRule rule;
    return rule;
}

int BulletHits::DrawDamage() const {
    int d = Random::Range(minDamage, maxDamage);  // equal (or crossed) bounds give minDamage
    const float multiplier = PowerupsManager::ActiveDamageMultiplier();
    // A multiplier of 0 means no scaling, not no damage. The fraction is cut off: 25 times 1.5
    // gives 37.
    if (multiplier != 0.0f) d = static_cast<int>(static_cast<float>(d) * multiplier);
    return d;
}

void BulletHits::GiveDamage(Transform* target, Transform* shooter) const {
    if (!target) return;
    const int d = DrawDamage();
    if (const DamageRule& rule = damageRule()) rule(*target, shooter, d);
}

}  // namespace uf
