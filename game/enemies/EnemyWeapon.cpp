/*
 * Fires a soldier's gun through two overloads that share the CanShoot gate, the shot effects and
 * SpawnBullet. The parameterless one aims at the game controller's player and schedules its own
 * re-arming. The other takes a point, marks the bullet with its shooter and leaves the gate
 * closed.
 */
#include "game/enemies/EnemyWeapon.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Required.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/ObjectCloner.h"
#include "game/level/GameControllerScript.h"
#include "kits/tps/EnemyBullet.h"

namespace uf {

UF_REGISTER(EnemyWeapon, ExtendedBehaviour) {
    t.Field("BulletPrefab", &EnemyWeapon::BulletPrefab);
    t.Field("BulletPosition", &EnemyWeapon::BulletPosition);
    t.Field("ShootFrequency", &EnemyWeapon::ShootFrequency);
    t.Field("FireSound", &EnemyWeapon::FireSound);
    t.Field("FireParticleSystem", &EnemyWeapon::FireParticleSystem);
    t.Field("CanShoot", &EnemyWeapon::CanShoot);
}

bool EnemyWeapon::Fire() {
    if (!CanShoot) return false;
    CanShoot = false;
    // Scheduled before the lookups below, so a call that then fails still reopens the gate later.
    // At 0.14 s the gun accepts about seven calls a second.
    DelayedAction(ShootFrequency, [this] { CanShoot = true; });
    ShotEffects();
    auto* gcs = Required(FindObjectOfType<GameControllerScript>(), *this, "the scene's GameControllerScript");
    if (!gcs) return false;
    Transform* player = Required(gcs->Player, *this, "the game controller's Player");
    if (!player) return false;
    return SpawnBullet(AimAt(*player)) != nullptr;
}

glm::vec3 EnemyWeapon::AimAt(const Transform& player) {
    // The chest rather than the feet the placement marks.
    return player.position() + glm::vec3(0, kPlayerChest, 0);
}

bool EnemyWeapon::Fire(const glm::vec3& positionWhereToFire) {
    if (!CanShoot) return false;
    CanShoot = false;
    ShotEffects();
    GameObject* bullet = SpawnBullet(positionWhereToFire);
    if (!bullet) return false;
    if (auto* rule = bullet->GetComponent<EnemyBullet>()) rule->shooter = transform();
    return true;
}

void EnemyWeapon::ShotEffects() {
    if (FireSound) {
        // Stopping first makes the sound, and likewise the flash, start from the beginning when
        // shots overlap.
        FireSound->Stop();
        FireSound->Play();
    }
    if (FireParticleSystem) {
        FireParticleSystem->Stop();
        FireParticleSystem->Play();
    }
}

GameObject* EnemyWeapon::SpawnBullet(const glm::vec3& aimPoint) {
    Transform* muzzle = Required(BulletPosition, *this, "BulletPosition");
    GameObject* bulletTemplate = Required(BulletPrefab, *this, "BulletPrefab");
    if (!muzzle || !bulletTemplate) return nullptr;
    // The muzzle itself is turned, because its rotation is what gives the bullet its direction; it
    // stays turned after the shot.
    muzzle->LookAt(aimPoint);
    GameObject* bullet = ObjectCloner::Instantiate(*bulletTemplate, muzzle->position(), muzzle->rotation());
    // The copy is switched on explicitly, so an inactive template still yields a live bullet.
    bullet->SetActive(true);
    return bullet;
}

}  // namespace uf
