#include "game/weapons/BulletHitRules.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/AISoldierHead.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/HealthScript.h"
#include "game/enemies/ZombieHead.h"
#include "game/weapons/DestructibleProps.h"
#include "game/weapons/HitMarker.h"
#include "game/weapons/PlayerCrosshair.h"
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

void BulletHitRules::OnHit(GunShooter&, const RaycastHit& hit) {
    Transform* target = hit.collider ? hit.collider->transform() : hit.transform;
    if (!target) return;
    GameObject* go = target->gameObject();
    if (PlayerCrosshair::IsEnemy(go))
        if (HitMarker* marker = HitMarker::Instance.get()) marker->Show();
    if (HealthScript* health = go->GetComponentInParent<HealthScript>()) health->DecreaseHealth(kHealthHit);
    if (AISoldierScript* soldier = go->GetComponent<AISoldierScript>()) {
        soldier->OnGetHit(kSoldierBodyHit);
    } else if (go->GetComponent<AISoldierHead>()) {
        if (AISoldierScript* owner = go->GetComponentInParent<AISoldierScript>()) owner->OnGetHit(kSoldierHeadHit);
    }
}

void BulletHitRules::GiveDamage(Transform& target, Transform* shooter, int d) {
    GameObject* go = target.gameObject();
    // Tags first: a string compare is cheaper than a component search, and most hits are walls.
    const std::string& tag = go->tag;
    if (tag == "KrelZombie") {
        if (ZombieHead* head = go->GetComponent<ZombieHead>()) {
            const bool dog = head->isDogHead;
            head->OnHeadShot();
            if (dog) {
                if (HealthScript* health = go->GetComponentInParent<HealthScript>())
                    health->DecreaseHealth(kHeadShotDamage);
            } else if (ZombieAI* zombie = go->GetComponentInParent<ZombieAI>()) {
                zombie->ApplyDamage(kHeadShotDamage);
            }
        }
        if (ZombieAI* zombie = go->GetComponent<ZombieAI>()) zombie->ApplyDamage(d);
    }
    if (tag == "Turret")
        if (Turret* turret = go->GetComponent<Turret>()) turret->ApplyDamage(d, shooter);
    if (TurretProjectile* shell = go->GetComponent<TurretProjectile>()) shell->Explode();
    if (tag == "Player")
        if (FPSPlayerController* player = go->GetComponent<FPSPlayerController>()) player->ApplyDamage(d);
    if (tag == "Destructible")
        if (DestructibleProps* prop = go->GetComponent<DestructibleProps>()) prop->OnDamage(d);
    if (tag == "ShooterAI")
        if (ShooterEnemy* enemy = go->GetComponent<ShooterEnemy>()) enemy->ApplyDamage(d);
}

void BulletHitRules::Install() {
    GunShooter::hitRule() = &BulletHitRules::OnHit;
    BulletHits::damageRule() = &BulletHitRules::GiveDamage;
}

namespace {
[[maybe_unused]] const bool installed = (BulletHitRules::Install(), true);
}

}  // namespace uf
