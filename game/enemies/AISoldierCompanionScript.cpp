/*
 * Turns the enemy soldier's fire on zombies while the base class keeps running the states, bursts
 * and damage. Each chase step takes a zombie from the detector into Target, and walking, aiming
 * and firing go through LiveTarget, which drops one no longer in play. The base's ReadyToFire,
 * built on the overrides here, decides when to attack.
 */
#include "game/enemies/AISoldierCompanionScript.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/core/Transform.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/enemies/SoldierZombieDetectorScript.h"

namespace uf {

UF_REGISTER(AISoldierCompanionScript, AISoldierScript) {
    t.Field("SZDS", &AISoldierCompanionScript::SZDS);
    t.Method("DetectZombie", &AISoldierCompanionScript::DetectZombie);
}

namespace {
constexpr float kZombieChest = 1.1f;  // aimed above the zombie's feet
}  // namespace

// The base Start is not called, so no patrol begins and the level's total is left alone.
void AISoldierCompanionScript::Start() { AISoldierState = SoldierState::chase; }

Transform* AISoldierCompanionScript::LiveTarget() const {
    Transform* target = Target.get();
    return target && SoldierZombieDetectorScript::InPlay(target->gameObject()) ? target : nullptr;
}

void AISoldierCompanionScript::ChaseStep() {
    SetSpeed(PatrolSpeed);
    if (auto* detector = Required(SZDS, *this, "SZDS"))
        if (Transform* zombie = detector->GetZombieTarget()) Target = zombie;
    // The player goes to the control but not into Target, which holds what is fired at.
    Transform* walkTo = LiveTarget() ? LiveTarget() : PlayerPlacement();
    if (auto* control = Required(AICC, *this, "AICC")) control->SetTarget(walkTo);
    if (ReadyToFire()) AISoldierState = SoldierState::attack;
}

bool AISoldierCompanionScript::InShootDistance(float range) {
    Transform* target = LiveTarget();
    if (!target || !target->gameObject()->CompareTag("ZombieEnemy")) return false;
    Transform* player = PlayerPlacement();
    // Measured to the player, not the zombie: with a range of 10 and the player 8 away, a zombie
    // at 30 still counts.
    return player && glm::distance(transform()->position(), player->position()) < range;
}

glm::vec3 AISoldierCompanionScript::AimPoint() {
    if (Transform* target = LiveTarget()) return target->position() + glm::vec3(0, kZombieChest, 0);
    return AISoldierScript::AimPoint();
}

void AISoldierCompanionScript::FireOnce() {
    auto* weapon = Required(EW, *this, "EW");
    // Checked for every shot, as the zombie may fall in mid-burst.
    if (!weapon || !LiveTarget() || !HasLineOfFire()) return;
    // The aimed fire leaves the cooldown to its caller: the same rhythm as the enemy's gun.
    if (weapon->Fire(AimPoint()))
        weapon->DelayedAction(weapon->ShootFrequency, [w = Ref<EnemyWeapon>(weapon)] {
            if (w) w->CanShoot = true;
        });
}

}  // namespace uf
