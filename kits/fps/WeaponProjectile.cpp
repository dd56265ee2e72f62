#include "kits/fps/WeaponProjectile.h"

#include <glm/geometric.hpp>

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
constexpr float kBlastStandOff = 0.2f;
constexpr float kLeftMuzzle = 0.05f;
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
    const FPSPlayerController* player = shooter->GetComponentInParent<FPSPlayerController>();
    if (player && other->gameObject() == player->gameObject()) return;
    const glm::vec3 from = muzzle->position();
    glm::vec3 impact = transform()->position();
    // A contact reported before the round has left the muzzle (where it stood in its pool) has
    // no line to report along.
    if (glm::distance(from, impact) < kLeftMuzzle) return;
    // The first thing on the line that is not the player's own body, which the muzzle may sit in.
    for (const RaycastHit& hit : Physics::RaycastAll(from, impact - from, kReportDistance, Physics::kAllLayers)) {
        if (player && hit.collider && hit.collider->gameObject() == player->gameObject()) continue;
        shooter->OnHit(hit);
        // Just off the surface struck, so that the blast's own sight lines do not start inside it.
        impact = hit.point + hit.normal * kBlastStandOff;
        break;
    }
    AddBackToQueue();
    shooter->OnRoundImpact(impact);
}

void WeaponProjectile::AddBackToQueue() {
    transform()->SetLocalEulerAngles(glm::vec3(0.0f));
    transform()->SetLocalPosition(glm::vec3(0.0f));
    if (Rigidbody* body = _rBody.get()) body->isKinematic = true;
    ObjectPool::Return("Bullet", gameObject());
}

}  // namespace uf
