/*
 * Turns the FPS kit's gun hits into this game's damage through two separate hooks, filled during
 * static initialisation. OnHit applies fixed amounts to health components and soldiers, whatever
 * the tag, while GiveDamage mostly goes by the target's tag and passes on the damage it is given.
 * Both find components through HitTargets and skip what a target lacks.
 */
#include "game/weapons/BulletHitRules.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/HealthScript.h"
#include "game/enemies/ZombieHead.h"
#include "game/weapons/DestructibleProps.h"
#include "game/weapons/HitMarker.h"
#include "game/weapons/HitTargets.h"
#include "kits/fps/BulletHits.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/GunShooter.h"
#include "kits/fps/ShooterEnemy.h"
#include "kits/fps/Turret.h"
#include "kits/fps/TurretProjectile.h"
#include "kits/zombie/ZombieAI.h"

namespace uf {

namespace {
constexpr int kHealthHit = 10;
constexpr float kSoldierBodyHit = 10.0f;
constexpr float kSoldierHeadHit = 100.0f;  // the soldier counts this value as a headshot
constexpr int kHeadShotDamage = 500;
}  // namespace

// Each step asks the cache afresh: what a step does (a death, a blast) may change the object tree.
void BulletHitRules::OnHit(GunShooter&, const RaycastHit& hit) {
    // The struck collider's own object is the one looked up; hit.transform serves only when the
    // hit has no collider.
    Transform* target = hit.collider ? hit.collider->transform() : hit.transform;
    if (!target) return;
    const GameObject& go = *target->gameObject();
    if (HitTargets::Of(go).enemy)
        if (HitMarker* marker = HitMarker::Instance.get()) marker->Show();
    if (HealthScript* health = HitTargets::Of(go).health.get()) health->DecreaseHealth(kHealthHit);
    // The head branch runs only when the object itself yields no soldier, so one hit costs a
    // soldier either 10 or 100, never both.
    if (AISoldierScript* soldier = HitTargets::Of(go).soldier.get()) soldier->OnGetHit(kSoldierBodyHit);
    else if (AISoldierScript* owner = HitTargets::Of(go).headOwner.get()) owner->OnGetHit(kSoldierHeadHit);
}

void BulletHitRules::GiveDamage(Transform& target, Transform* shooter, int d) {
    const GameObject& go = *target.gameObject();
    const std::string& tag = go.tag;
    if (tag == "KrelZombie") {
        if (ZombieHead* head = HitTargets::Of(go).zombieHead.get()) {
            // Read before OnHeadShot, so the choice of damage path below does not depend on what
            // that call does to the head.
            const bool dog = head->isDogHead;
            head->OnHeadShot();
            if (dog) {
                if (HealthScript* health = HitTargets::Of(go).health.get()) health->DecreaseHealth(kHeadShotDamage);
            } else if (ZombieAI* zombie = HitTargets::Of(go).zombieAbove.get()) {
                // The fixed amount replaces the drawn one here: with d = 35, a head hit costs the
                // zombie above it 500.
                zombie->ApplyDamage(kHeadShotDamage);
            }
        }
        // Separate from the head test: an object that yields a zombie of its own takes d as given.
        if (ZombieAI* zombie = HitTargets::Of(go).zombie.get()) zombie->ApplyDamage(d);
    }
    if (tag == "Turret")
        if (Turret* turret = HitTargets::Of(go).turret.get()) turret->ApplyDamage(d, shooter);
    // Needs no tag, unlike its neighbours, and ignores d: one hit sets the shell off.
    if (TurretProjectile* shell = HitTargets::Of(go).shell.get()) shell->Explode();
    if (tag == "Player")
        if (FPSPlayerController* player = HitTargets::Of(go).player.get()) player->ApplyDamage(d);
    if (tag == "Destructible")
        if (DestructibleProps* prop = HitTargets::Of(go).prop.get()) prop->OnDamage(d);
    if (tag == "ShooterAI")
        if (ShooterEnemy* enemy = HitTargets::Of(go).shooter.get()) enemy->ApplyDamage(d);
}

void BulletHitRules::Install() {
    GunShooter::hitRule() = &BulletHitRules::OnHit;
    BulletHits::damageRule() = &BulletHitRules::GiveDamage;
}

namespace {
// The comma expression lets a void call serve as a bool's initialiser.
[[maybe_unused]] const bool installed = (BulletHitRules::Install(), true);
}

}  // namespace uf
