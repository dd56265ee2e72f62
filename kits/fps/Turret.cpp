/*
 * Drives a gun that stays in place: each frame Update looks for the player, turns the gun and
 * fires on a timer. A player who is missing, dead or out of sight ends the frame before any
 * turning or firing. Damage and direct calls both end in Explode, whose isDestroyed flag then
 * stops Update and further damage. The level hears of the turret twice, through JoinLevel and
 * through Explode.
 */
#include "kits/fps/Turret.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/ObjectCloner.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/LevelHooks.h"
#include "kits/fps/PlayerSight.h"

namespace uf {

UF_REGISTER(Turret, Behaviour) {
    t.Field("health", &Turret::health);
    t.Field("range", &Turret::range);
    t.Field("fireRate", &Turret::fireRate);
    t.Field("damage", &Turret::damage);
    t.Field("turnSpeed", &Turret::turnSpeed);
    t.Field("projectileTemplate", &Turret::projectileTemplate);
    t.Field("muzzle", &Turret::muzzle);
    t.Field("head", &Turret::head);
    t.ReadOnly("isDestroyed", &Turret::isDestroyed);
    // The cast picks the one-argument overload; the bare name would be ambiguous between the two.
    t.Method("ApplyDamage", static_cast<void (Turret::*)(int)>(&Turret::ApplyDamage));
    t.Method("Explode", &Turret::Explode);
    // Start invokes this by its name, so the two strings must stay the same.
    t.Method("JoinLevel", &Turret::JoinLevel);
}

// Counted in once the level's own start has set its total (which it does by assignment, in
// the same round of starts): a kill the level did not count in would complete it early.
void Turret::Start() { Invoke("JoinLevel", 0.0f); }

void Turret::JoinLevel() { LevelHooks::EnemyAdded(); }

glm::vec3 Turret::Muzzle() const {
    if (muzzle) return muzzle->position();
    return transform()->position() + glm::vec3(0, PlayerSight::kChestHeight, 0);
}

void Turret::Update() {
    if (isDestroyed) return;
    FPSPlayerController* player = PlayerSight::Find(player_, nextSearch_);
    if (!player || player->isDead || !PlayerSight::Visible(Muzzle(), *player, range)) return;
    // Turning comes before the shot timer, so the gun keeps tracking between shots.
    TurnTowards(PlayerSight::Chest(*player));
    // A rate of zero or less leaves a turret that tracks but does not fire, and keeps the division
    // below valid. A rate of 2 gives 0.5 s between shots.
    if (Time::time() < nextShot_ || fireRate <= 0.0f) return;
    nextShot_ = Time::time() + 1.0f / fireRate;
    Fire(*player);
}

void Turret::TurnTowards(const glm::vec3& point) {
    Transform* turning = head ? head.get() : transform();
    glm::vec3 d = point - turning->position();
    d.y = 0.0f;
    // A target almost straight above or below has no horizontal direction, and normalizing a zero
    // vector would give NaN.
    if (glm::dot(d, d) < 1e-6f) return;
    // quatLookAt points the -Z axis along its argument, so the negation makes +Z face the target.
    const glm::quat want = glm::quatLookAt(-glm::normalize(d), glm::vec3(0, 1, 0));
    const glm::quat now = turning->rotation();
    const float angle = glm::degrees(glm::angle(glm::inverse(now) * want));
    const float step = turnSpeed * Time::deltaTime();
    // Turns by at most one step: 180 degrees a second over 0.02 s is 3.6 degrees, so with 36 to go
    // slerp gets 0.1. The comparison also keeps a zero angle out of the division.
    turning->SetRotation(angle <= step ? want : glm::slerp(now, want, step / angle));
}

void Turret::Fire(FPSPlayerController& player) {
    const glm::vec3 from = Muzzle();
    const glm::vec3 aim = PlayerSight::Chest(player) - from;
    if (auto* sound = GetComponent<AudioSource>()) sound->PlayOneShot("gunshot_rifle");
    if (!projectileTemplate) return player.ApplyDamage(damage);
    const glm::quat facing = glm::quatLookAt(-glm::normalize(aim), glm::vec3(0, 1, 0));
    GameObject* shot = ObjectCloner::Instantiate(*projectileTemplate, from, facing);
    shot->SetActive(true);
}

void Turret::ApplyDamage(int amount, Transform* /*attacker*/) {
    if (isDestroyed) return;
    health -= amount;
    if (health <= 0) Explode();
}

void Turret::Explode() {
    if (isDestroyed) return;
    isDestroyed = true;
    // A direct call with health left brings it to 0, while an overkill value such as -15 stays as
    // it is.
    health = std::min(health, 0);
    Debug::Log("Turret destroyed: " + name());
    if (auto* sound = GetComponent<AudioSource>()) sound->PlayOneShot("explosion");
    // The object stays for 2 more seconds, so its colliders go off now to keep the wreck from
    // blocking shots or movement.
    for (Collider* collider : GetComponentsInChildren<Collider>()) collider->SetEnabled(false);
    LevelHooks::EnemyKilled();
    Destroy(gameObject(), 2.0f);
}

}  // namespace uf
