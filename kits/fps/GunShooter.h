#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "kits/fps/BulletHits.h"
#include "kits/fps/IWeapon.h"
#include "kits/fps/IronSight.h"
#include "kits/fps/RecoilSpring.h"
#include "kits/fps/ViewModel.h"

namespace uf {

class Camera;
class ParticleSystem;
class Transform;
struct RaycastHit;

// The kit's shooter on every gun object. While the gun is in hand (its object active) it fires
// while the trigger is held at `fireRate` shots a second (once per press when not automatic):
// an instant-hit ray per pellet from the weapon camera within `spread` degrees, or a pooled
// bullet. Every hit goes to OnHit. The magazine reloads from the reserve by input or by itself
// when empty; a dry gun clicks.
class GunShooter : public Behaviour, public IWeapon {
    UF_OBJECT(GunShooter)
public:
    std::string WeaponName;
    int Weapon_ID = 0;
    bool isAvailable = true;
    float fireRate = 8.0f;  // shots a second
    bool automatic = true;
    int totalAmmo = 90;
    int currentAmmo = 30;
    int ammoCapacity = 30;
    float reloadTime = 1.5f;
    float range = 100.0f;
    float spread = 1.0f;  // degrees off the aim, at most
    int pellets = 1;
    std::vector<std::string> hitMask{"Default", "KrelZombie", "Target", "Obstacle"};
    bool projectile = false;
    float projectileForce = 50.0f;
    std::string poolName = "Bullet";
    Ref<GameObject> impactBlast;  // a switched-off throwable copied and set off where a round strikes
    bool pushOnHit = true;
    float pushForce = 20.0f;
    IronSight ironSight;
    BulletHits bulletHits;
    RecoilSpring bob;
    Ref<Transform> muzzle;
    Ref<Camera> weaponCamera;
    Ref<Transform> model;  // the visible gun, kicked and bobbed (the gun object itself aims)
    std::string fireSound = "gunshot_rifle";
    std::string reloadSound = "reload";
    std::string emptySound = "empty_click";
    Ref<ParticleSystem> muzzleFlash;
    // Further flashes taking turns with muzzleFlash, one a shot (the left gun of a pair).
    std::vector<Ref<ParticleSystem>> otherFlashes;
    float recoil = 1.5f;  // degrees of kick
    bool isReloading = false;

    // The game's part of a hit, run first (the soldiers' and generic health components).
    using HitRule = std::function<void(GunShooter& gun, const RaycastHit& hit)>;
    static HitRule& hitRule();

    void Reload();
    void OnHit(const RaycastHit& hit);
    // A pooled round struck at `point`: the gun's impact blast goes off there, when it has one.
    void OnRoundImpact(const glm::vec3& point);
    // One shot now, whatever the trigger and the rate: ammunition, sound, flash, kick, rays.
    void Shoot();
    Camera* AimCamera() const;
    Transform* Muzzle() const;

    WeaponClassification Classification() const override { return WeaponClassification::Shooter; }
    int WeaponId() const override { return Weapon_ID; }
    bool Available() const override { return isAvailable; }
    std::string DisplayName() const override { return WeaponName; }
    void OnUnequip() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void CheckFields(ReadContext& ctx) const override;

private:
    void Trigger(bool held);
    void Dry(bool pressed);
    void CastPellet(const glm::vec3& origin, const glm::vec3& forward, const glm::vec3& right, const glm::vec3& up,
                    int mask);
    void FireProjectile();
    Routine ReloadRoutine();
    // The gun's motion: the gun model and the arms holding it play their "fire" or "reload".
    void PlayModelClip(const std::string& clip) const;
    void SetReloading(bool on);
    float Interval() const;
    void SwayWithView();
    void Flash();

    float cooldown_ = 0.0f;
    bool wasHeld_ = false;
    bool started_ = false;
    bool warnedRate_ = false;
    glm::vec3 lastBodyPosition_{0.0f};
    glm::vec2 lastLook_{0.0f};  // the view's yaw and pitch last frame, degrees
    bool lookKnown_ = false;
    std::size_t flashTurn_ = 0;
    mutable ViewModel viewModel_;  // the gun model's and the arms' clip players, kept between shots
};

}  // namespace uf
