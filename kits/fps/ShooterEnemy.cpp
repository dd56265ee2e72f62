/*
 * Runs a stationary enemy: each Update finds the player, checks the line of sight from Eyes, turns
 * and fires on a timer. Damage enters through ApplyDamage, which leads to Die at zero health. The
 * isDead flag ends all of this, so that Die takes effect once even when called directly.
 */
#include "kits/fps/ShooterEnemy.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/LevelHooks.h"
#include "kits/fps/PlayerSight.h"

namespace uf {

UF_REGISTER(ShooterEnemy, Behaviour) {
    t.Field("health", &ShooterEnemy::health);
    t.Field("range", &ShooterEnemy::range);
    t.Field("damage", &ShooterEnemy::damage);
    t.Field("fireInterval", &ShooterEnemy::fireInterval);
    t.Field("removeDelay", &ShooterEnemy::removeDelay);
    t.Field("eyes", &ShooterEnemy::eyes);
    t.ReadOnly("isDead", &ShooterEnemy::isDead);
    t.Method("ApplyDamage", &ShooterEnemy::ApplyDamage);
    t.Method("Die", &ShooterEnemy::Die);
    t.Method("JoinLevel", &ShooterEnemy::JoinLevel);
}

// Counted in once the level's own start has set its total (which it does by assignment, in
// the same round of starts): a kill the level did not count in would complete it early.
void ShooterEnemy::Start() { Invoke("JoinLevel", 0.0f); }

void ShooterEnemy::JoinLevel() { LevelHooks::EnemyAdded(); }

glm::vec3 ShooterEnemy::Eyes() const {
    if (eyes) return eyes->position();
    // Without an eye transform, a point 1.6 above the object's origin stands in.
    return transform()->position() + glm::vec3(0, 1.6f, 0);
}

void ShooterEnemy::Update() {
    if (isDead) return;
    FPSPlayerController* player = PlayerSight::Find(player_, nextSearch_);
    if (!player || player->isDead || !PlayerSight::Visible(Eyes(), *player, range)) return;
    glm::vec3 d = player->transform()->position() - transform()->position();
    // Height is dropped so the body turns only about the vertical axis and does not lean toward a
    // player above or below.
    d.y = 0.0f;
    // quatLookAt points the -Z axis along its direction, so the negated vector turns +Z to the
    // player. A near-zero vector is skipped because it cannot be normalised.
    if (glm::dot(d, d) > 1e-6f) transform()->SetRotation(glm::quatLookAt(-glm::normalize(d), glm::vec3(0, 1, 0)));
    // nextShot_ starts at 0, so the first sighting normally fires at once. Time spent without
    // sight saves up no extra shots.
    if (Time::time() < nextShot_) return;
    nextShot_ = Time::time() + fireInterval;
    if (auto* sound = GetComponent<AudioSource>()) sound->PlayOneShot("gunshot_pistol");
    // The shot is not traced: the visibility test above already decides that it hits.
    player->ApplyDamage(damage);
}

void ShooterEnemy::ApplyDamage(int amount) {
    if (isDead) return;
    health -= amount;
    if (health <= 0) Die();
}

void ShooterEnemy::Die() {
    if (isDead) return;
    // Set before the calls below, so a Die reached again from them returns at once and the kill is
    // reported a single time.
    isDead = true;
    // The body stays for removeDelay seconds, and without colliders it no longer blocks movement
    // or shots meanwhile.
    for (Collider* collider : GetComponentsInChildren<Collider>()) collider->SetEnabled(false);
    if (auto* animator = GetComponentInChildren<Animator>()) animator->Play("Death");
    LevelHooks::EnemyKilled();
    Destroy(gameObject(), removeDelay);
}

}  // namespace uf
