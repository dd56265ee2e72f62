#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "kits/fps/BulletHits.h"

namespace uf {

class Camera;
class Collider;
class GunShooter;
class Rigidbody;
class Transform;

// A pooled bullet of a projectile gun: pushed along the gun's muzzle every physics step, it
// reports the first thing on the line from the muzzle to itself when it touches anything but
// the player, and goes back to the pool "Bullet" (at the latest 5 s after it was fired).
class WeaponProjectile : public Behaviour {
    UF_OBJECT(WeaponProjectile)
public:
    float forceAmt = 0.0f;
    BulletHits bulletHitProperties;
    Ref<Rigidbody> _rBody;
    Ref<Collider> _col;
    Ref<GunShooter> _shooterWeapon;
    Ref<Camera> weaponCam;
    Ref<Transform> muzzleFlashLoc;

    void Initialize(float force, const BulletHits& hits, GunShooter* shooter);
    void AddBackToQueue();

    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace uf
