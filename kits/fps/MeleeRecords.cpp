/*
 * Supplies the parts of a melee attack: a cooldown advanced by Tick, a search for colliders that
 * can be struck, and the effect shown on a hit. The pieces share no state. Each of the first two
 * needs its Init: the cooldown to start ready, the search to know the body and eyes it measures
 * from.
 */
#include "kits/fps/MeleeRecords.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/EffectSpawner.h"

namespace uf {

UF_REGISTER_RECORD(MeleeAttack) {
    t.Field("minDamage", &MeleeAttack::minDamage);
    t.Field("maxDamage", &MeleeAttack::maxDamage);
    t.Field("attackDelay", &MeleeAttack::attackDelay);
    t.ReadOnly("attackTimer", &MeleeAttack::attackTimer);
    t.ReadOnly("canAttack", &MeleeAttack::canAttack);
    t.ReadOnly("hasAttacked", &MeleeAttack::hasAttacked);
}

UF_REGISTER_RECORD(MeleeAttackRange) {
    t.Field("hitLayers", &MeleeAttackRange::hitLayers);
    t.Field("obstacleLayers", &MeleeAttackRange::obstacleLayers);
    t.Field("reachDistance", &MeleeAttackRange::reachDistance);
    t.Field("viewAngle", &MeleeAttackRange::viewAngle);
    t.Field("acceptedTags", &MeleeAttackRange::acceptedTags);
}

UF_REGISTER_RECORD(MeleeHitParticles) { t.Field("hits", &MeleeHitParticles::hits); }

void MeleeAttack::Init() {
    // The timer starts full, so the first swing needs no wait.
    attackTimer = attackDelay;
    canAttack = true;
}

void MeleeAttack::Tick(float dt, bool inventoryOpen, bool equipping) {
    if (inventoryOpen) {
        canAttack = false;
        // Returning here freezes the cooldown while the inventory is open.
        return;
    }
    if (attackTimer < attackDelay) {
        // canAttack turns true on the Tick after the delay is reached: with a delay of 2.0, a
        // timer going from 1.99 to 2.01 still gives false this time.
        attackTimer += dt;
        canAttack = false;
    } else {
        canAttack = true;
        hasAttacked = false;
    }
    // Equipping blocks the swing but lets the timer run on.
    if (equipping) canAttack = false;
}

void MeleeAttackRange::Init(Transform* body, Transform* eyes) {
    body_ = body;
    eyes_ = eyes;
}

void MeleeAttackRange::Search() {
    const Transform* body = body_.get();
    const Transform* eyes = eyes_.get();
    if (!body || !eyes) return;
    const glm::vec3 from = eyes->position();
    // This is the cosine of the half angle, not an angle: 90 degrees gives cos 45, about 0.707,
    // and a smaller dot product lies outside the view.
    const float halfAngle = std::cos(glm::radians(std::clamp(viewAngle, 0.0f, 360.0f) * 0.5f));
    const int obstacles = LayerMask::GetMask(obstacleLayers);
    // Reach is measured from the body, while angle and line of sight start at the eyes.
    for (Collider* c : Physics::OverlapSphere(body->position(), reachDistance, LayerMask::GetMask(hitLayers))) {
        const std::string& tag = c->gameObject()->tag;
        if (std::find(acceptedTags.begin(), acceptedTags.end(), tag) == acceptedTags.end()) continue;
        const glm::vec3 toTarget = c->bounds().center - from;
        // A centre practically at the eyes has no direction to normalize, so it passes the angle
        // test.
        if (glm::length(toTarget) > 1e-4f && glm::dot(glm::normalize(toTarget), eyes->forward()) < halfAngle) continue;
        // An empty obstacle mask turns the line-of-sight test off.
        if (obstacles && Physics::Linecast(from, c->bounds().center, obstacles)) continue;
        // The list outlives this call, so a collider found again is not added twice.
        if (std::none_of(foundTargets.begin(), foundTargets.end(),
                         [&](const Ref<Collider>& r) { return r.get() == c; }))
            foundTargets.emplace_back(c);
    }
}

void MeleeHitParticles::SpawnParticle(const std::string& tag, Transform* at) const {
    if (!at) return;
    EffectSpawner::SpawnHit(hits, tag, at->position(), glm::vec3(0, 1, 0), at);
}

}  // namespace uf
