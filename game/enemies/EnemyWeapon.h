#pragma once
#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "kits/display/ExtendedBehaviour.h"

namespace uf {

class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;

// An enemy soldier's gun: each accepted fire call copies the bullet template at the muzzle,
// aimed at the player (or at a given point) and switched on, with the shot's sound and flash.
// After a parameterless fire it refuses calls for `ShootFrequency` seconds.
class EnemyWeapon : public ExtendedBehaviour {
    UF_OBJECT(EnemyWeapon)
public:
    Ref<GameObject> BulletPrefab;
    Ref<Transform> BulletPosition;
    float ShootFrequency = 0.14f;
    Ref<AudioSource> FireSound;
    Ref<ParticleSystem> FireParticleSystem;
    bool CanShoot = true;

    // Height above a player's placement (the feet) that the gun aims at: the chest.
    static constexpr float kPlayerChest = 1.0f;
    static glm::vec3 AimAt(const Transform& player);

    bool Fire();
    // No cooldown of its own: the caller sets CanShoot again.
    bool Fire(const glm::vec3& positionWhereToFire);

private:
    void ShotEffects();
    GameObject* SpawnBullet(const glm::vec3& aimPoint);
};

}  // namespace uf
