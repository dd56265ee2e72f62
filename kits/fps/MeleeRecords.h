#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/TypeMacros.h"
#include "kits/fps/HitEffect.h"

namespace uf {

class Collider;
class Transform;

// A melee weapon's timing: a swing is allowed once the timer has reached the attack delay.
struct MeleeAttack {
    UF_RECORD(MeleeAttack)
    int minDamage = 5;
    int maxDamage = 15;
    float attackDelay = 2.0f;
    float attackTimer = 0.0f;
    bool canAttack = false;
    bool hasAttacked = false;

    void Init();
    // One frame: no swing while the inventory is open or a weapon is being equipped.
    void Tick(float dt, bool inventoryOpen, bool equipping);
};

// What is within reach: colliders on hitLayers near the player, with an accepted tag, inside
// half the view angle of the camera and not behind obstacleLayers. Found targets stay listed
// until the weapon's blow takes them.
struct MeleeAttackRange {
    UF_RECORD(MeleeAttackRange)
    std::vector<std::string> hitLayers{"Default", "KrelZombie", "Target"};
    std::vector<std::string> obstacleLayers{"Obstacle"};
    float reachDistance = 2.0f;
    float viewAngle = 90.0f;
    std::vector<std::string> acceptedTags{"KrelZombie", "Destructible", "ShooterAI"};
    std::vector<Ref<Collider>> foundTargets;

    void Init(Transform* body, Transform* eyes);
    void Search();

private:
    Ref<Transform> body_;
    Ref<Transform> eyes_;
};

// The effects of melee blows by the tag of what was struck.
struct MeleeHitParticles {
    UF_RECORD(MeleeHitParticles)
    std::vector<HitEffect> hits;

    void SpawnParticle(const std::string& tag, Transform* at) const;
};

}  // namespace uf
