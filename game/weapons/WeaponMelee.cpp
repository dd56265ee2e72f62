/*
 * Runs a melee weapon from input to damage. Start queues a set-up coroutine, and Update does
 * nothing until that has finished. From then on each frame refreshes the reach search, advances
 * the recoil and the attack timer, and begins a swing when fire is held and canAttack is set. The
 * swing waits for the strike time of its clip, then ApplyDamage works through foundTargets and
 * empties it.
 */
#include "game/weapons/WeaponMelee.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "game/weapons/DestructibleProps.h"
#include "kits/fps/AmmoManager.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/PlayerLink.h"
#include "kits/fps/ShooterEnemy.h"
#include "kits/zombie/ZombieAI.h"

namespace uf {

UF_REGISTER(WeaponMelee, Behaviour) {
    t.Field("WeaponName", &WeaponMelee::WeaponName);
    t.Field("Weapon_ID", &WeaponMelee::Weapon_ID);
    t.Field("isAvailable", &WeaponMelee::isAvailable);
    t.Field("_MeleeAttack", &WeaponMelee::_MeleeAttack);
    t.Field("_MeleeAnimations", &WeaponMelee::_MeleeAnimations);
    t.Field("_MeleeAttackRange", &WeaponMelee::_MeleeAttackRange);
    t.Field("_MeleeHitParticles", &WeaponMelee::_MeleeHitParticles);
    t.Field("recoilProperties", &WeaponMelee::recoilProperties);
    t.Method("Attack", &WeaponMelee::Attack);
    t.Method("ApplyDamage", &WeaponMelee::ApplyDamage);
}

void WeaponMelee::Start() {
    // A repeated Start must not queue a second set-up, which would initialize the parts again.
    if (setUpStarted_) return;
    setUpStarted_ = true;
    StartCoroutine(SetUp());
}

Routine WeaponMelee::SetUp() {
    co_await WaitForEndOfFrame{};
    _controller = PlayerLink::Controller();
    _MeleeAttack.Init();
    const Camera* cam = Camera::main();
    // Without a player controller or a main camera, the weapon's own transform takes the missing
    // one's place.
    _MeleeAttackRange.Init(_controller ? _controller->transform() : transform(), cam ? cam->transform() : transform());
    _MeleeAnimations.Initialize(this);
    recoilProperties.Init(transform());
    ready_ = true;
}

void WeaponMelee::Update() {
    if (!ready_) return;
    _MeleeAttackRange.Search();
    recoilProperties.Update(Time::deltaTime(), 0.0f);
    const WeaponInput input = PlayerLink::Input();
    const AmmoManager* ammo = AmmoManager::Instance.get();
    // With no ammo manager the weapon counts as not equipping.
    _MeleeAttack.Tick(Time::deltaTime(), input.inventoryInput, ammo && ammo->isEquipping);
    if (input.shootInput && _MeleeAttack.canAttack) Attack();
}

void WeaponMelee::Attack() {
    // Both are reset before the swing begins, as Update reads canAttack again next frame while
    // fire may still be held.
    _MeleeAttack.attackTimer = 0.0f;
    _MeleeAttack.canAttack = false;
    _MeleeAnimations.PlayAttackAnimation();
    if (gameObject()->activeInHierarchy()) StartCoroutine(Swing());
}

Routine WeaponMelee::Swing() {
    // The blow falls on the first frame at or past the start time: with a start of 0.25 s and
    // frames of 0.1 s, et runs 0, 0.1, 0.2, 0.3 and the blow lands at 0.3. hasAttacked keeps later
    // frames from striking again.
    for (float et = 0.0f; et < _MeleeAnimations.currentClipLength; et += Time::deltaTime()) {
        if (et >= _MeleeAnimations.currentAttackStartTime && !_MeleeAttack.hasAttacked) ApplyDamage();
        co_await NextFrame{};
    }
}

void WeaponMelee::ApplyDamage() {
    // Set before the empty check, so a swing that meets nothing still spends its blow.
    _MeleeAttack.hasAttacked = true;
    std::vector<Ref<Collider>>& targets = _MeleeAttackRange.foundTargets;
    if (targets.empty()) return;
    // Runs over a copy, so a hit that changes foundTargets cannot upset the loop. Entries that no
    // longer lead to a collider are skipped.
    for (const Ref<Collider>& entry : std::vector<Ref<Collider>>(targets)) {
        Collider* target = entry.get();
        if (!target) continue;
        GameObject* go = target->gameObject();
        // Drawn with the maximum as the first bound and the minimum as the second.
        const int amount = Random::Range(_MeleeAttack.maxDamage, _MeleeAttack.minDamage);
        const std::string& tag = go->tag;
        // The tag alone is not enough: without the matching component the target takes no damage
        // and shows no particles.
        if (tag == "KrelZombie")
            if (ZombieAI* zombie = go->GetComponent<ZombieAI>()) {
                zombie->ApplyDamage(amount);
                _MeleeHitParticles.SpawnParticle(tag, zombie->headBone ? zombie->headBone.get() : go->transform());
            }
        if (tag == "Destructible")
            if (DestructibleProps* prop = go->GetComponent<DestructibleProps>()) {
                prop->OnDamage(amount);
                _MeleeHitParticles.SpawnParticle(tag, go->transform());
            }
        if (tag == "ShooterAI")
            if (ShooterEnemy* enemy = go->GetComponent<ShooterEnemy>()) {
                enemy->ApplyDamage(amount);
                _MeleeHitParticles.SpawnParticle(tag, go->transform());
            }
    }
    targets.clear();
}

}  // namespace uf
