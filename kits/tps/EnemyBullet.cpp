/*
 * Flies a bullet by ray: each Update casts along the coming step, passes the hits to Strike one by
 * one, and moves only if none of them stops it. Strike's order matters: the shooter's own parts
 * are skipped first, then the game's rule may take the bullet, then triggers are passed, and what
 * remains is a solid hit. Both a hit and old age end in Spend.
 */
#include "kits/tps/EnemyBullet.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/zombie/ZombieAI.h"

namespace uf {

UF_REGISTER(EnemyBullet, Behaviour) {
    t.Field("speed", &EnemyBullet::speed);
    t.Field("lifetime", &EnemyBullet::lifetime);
    t.Field("hitLayers", &EnemyBullet::hitLayers);
    t.Field("player", &EnemyBullet::player);
    t.Field("shooter", &EnemyBullet::shooter);
    t.Field("zombieDamage", &EnemyBullet::zombieDamage);
    t.Field("markLifetime", &EnemyBullet::markLifetime);
    t.Method("Spend", &EnemyBullet::Spend);
}

// One rule is shared by all bullets, and it is empty until the game assigns it.
EnemyBullet::HitRule& EnemyBullet::hitRule() {
    static HitRule rule;
    return rule;
}

void EnemyBullet::OnEnable() { age_ = 0.0f; }

int EnemyBullet::Mask() const {
    return hitLayers.empty() ? Physics::kDefaultRaycastLayers : LayerMask::GetMask(hitLayers);
}

void EnemyBullet::Update() {
    age_ += Time::deltaTime();
    if (age_ >= lifetime) return Spend();
    const glm::vec3 from = transform()->position();
    const float step = speed * Time::deltaTime();
    const glm::vec3 direction = transform()->forward();
    // Triggers are collected as well because the hit rule may want them; Strike drops the rest. At
    // speed 60 and 0.02 s the ray is 1.2 units long.
    for (const RaycastHit& hit : Physics::RaycastAll(from, direction, step, Mask(), QueryTriggerInteraction::Collide))
        if (Strike(hit)) return;
    transform()->SetPosition(from + direction * step);
}

bool EnemyBullet::Strike(const RaycastHit& hit) {
    if (shooter && hit.transform && (hit.transform == shooter.get() || shooter->IsChildOf(hit.transform)))
        return false;  // its own gun and the one holding it
    // Calling an empty std::function throws, so it is tested first.
    if (hitRule() && hitRule()(*this, hit)) {
        Spend();
        return true;
    }
    if (!hit.collider || hit.collider->isTrigger) return false;
    if (zombieDamage > 0 && hit.transform)
        if (auto* zombie = hit.transform->GetComponentInParent<ZombieAI>()) zombie->ApplyDamage(zombieDamage);
    Mark(hit);
    Spend();
    return true;
}

// The mark is an object of its own, not a child, so it outlasts the bullet that made it.
void EnemyBullet::Mark(const RaycastHit& hit) {
    GameObject* mark = GameObject::Create("BulletMark");
    mark->transform()->SetPosition(hit.point + hit.normal * 0.01f);
    mark->transform()->SetLocalScale(glm::vec3(0.06f));
    auto* renderer = mark->AddComponent<MeshRenderer>();
    renderer->SetMesh("sphere");
    renderer->color = Color{0.08f, 0.07f, 0.06f, 1.0f};
    Destroy(mark, markLifetime);
}

void EnemyBullet::Spend() {
    // Switched off first, so the bullet is inactive at once and does not depend on when the
    // removal takes place.
    gameObject()->SetActive(false);
    Destroy(gameObject());
}

}  // namespace uf
