#pragma once
#include <functional>
#include <vector>

#include "engine/base/TypeMacros.h"
#include "kits/fps/HitEffect.h"

namespace uf {

class Transform;

// A gun's damage and hit effects. GiveDamage draws the damage (from minDamage up to but not
// including maxDamage), doubles it under a damage powerup, and hands it to the damage rules
// that the game fills in: what a hit does depends on what was hit (zombies, heads, soldiers,
// props), and the kit does not know those.
struct BulletHits {
    UF_RECORD(BulletHits)
    int maxDamage = 30;
    int minDamage = 20;
    std::vector<HitEffect> hits;

    using DamageRule = std::function<void(Transform& target, Transform* shooter, int damage)>;
    static DamageRule& damageRule();

    void GiveDamage(Transform* target, Transform* shooter) const;
    int DrawDamage() const;
};

}  // namespace uf
