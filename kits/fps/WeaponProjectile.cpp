#include "kits/fps/WeaponProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/GunShooter.h"
#include "kits/fps/ObjectPool.h"

namespace uf {

UF_REGISTER(WeaponProjectile, Behaviour) {
    t.ReadOnly("forceAmt", &WeaponProjectile::forceAmt);
    t.Method("AddBackToQueue", &WeaponProjectile::AddBackToQueue);
}

namespace {
constexpr float kLifetime = 5.0f;
constexpr float kReportDistance = 1000.0f;
}  // namespace

void WeaponProjectile::Initialize(float force, const BulletHits& hits, GunShooter* shooter) {
    bulletHitProperties = hits;
    forceAmt = force;
    _shooterWeapon = shooter;
    _rBody = GetComponent<Rigidbody>();
    if (Rigidbody* body = _rBody.get()) {
        body->isKinematic = false;
        body->SetVelocity(glm::vec3(0.0f));
    }
    _col = GetComponent<Collider>();
    if (Collider* col = _col.get()) col->isTrigger = true;
    weaponCam = shooter ? shooter->AimCamera() : nullptr;
    muzzleFlashLoc = shooter ? shooter->Muzzle() : nullptr;
    Invoke("AddBackToQueue", kLifetime);
}

void WeaponProjectile::FixedUpdate() {
    Rigidbody* body = _rBody.get();
    const Transform* muzzle = muzzleFlashLoc.get();
    if (body && muzzle && !body->isKinematic) body->AddForce(muzzle->forward() * forceAmt, ForceMode::Force);
}

void WeaponProjectile::OnTriggerEnter(Collider* other) {
    GunShooter* shooter = _shooterWeapon.get();
    const Transform* muzzle = muzzleFlashLoc.get();
    if (!other || !shooter || !muzzle) return;
    if (const FPSPlayerController* player = shooter->GetComponentInParent<FPSPlayerController>())
        if (other->gameObject() == player->gameObject()) return;
    const glm::vec3 from = muzzle->position();
    RaycastHit hit;
    if (Physics::Raycast(from, transform()->position() - from, hit, kReportDistance, Physics::kAllLayers))
        shooter->OnHit(hit);
    AddBackToQueue();
}

void WeaponProjectile::AddBackToQueue() {
    transform()->SetLocalEulerAngles(glm::vec3(0.0f));
    transform()->localPosition = glm::vec3(0.0f);
    if (Rigidbody* body = _rBody.get()) body->isKinematic = true;
    ObjectPool::Return("Bullet", gameObject());
}

}  // namespace uf
