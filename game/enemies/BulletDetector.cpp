#include "game/enemies/BulletDetector.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/tps/EnemyBullet.h"

namespace uf {

UF_REGISTER(BulletDetector, Behaviour) { t.Field("MFPSC", &BulletDetector::MFPSC); }

namespace {
[[maybe_unused]] const bool ruleInstalled = (EnemyBullet::hitRule() = &BulletDetector::TakeBullet, true);
}  // namespace

void BulletDetector::OnTriggerEnter(Collider* other) {
    // Only flying things hurt: zones (an enemy's sight or bite range) and the bodies of
    // characters that walk up to the player (kinematic or without a body) sweep over it all
    // the time and are not shots.
    if (!other || other->isTrigger) return;
    const Rigidbody* body = other->attachedRigidbody();
    if (!body || body->isKinematic) return;
    Debug::Log("BulletDetector: " + other->name() + " entered");
    if (auto* player = Required(MFPSC, *this, "MFPSC")) player->ApplyDamage(kDamage);
}

bool BulletDetector::TakeBullet(EnemyBullet& bullet, const RaycastHit& hit) {
    if (!hit.collider) return false;
    auto* detector = hit.collider->gameObject()->GetComponent<BulletDetector>();
    if (!detector) return false;
    FPSPlayerController* player = bullet.player ? bullet.player.get() : detector->MFPSC.get();
    if (auto* target = Required(player, bullet, "the player the bullet hurts")) target->ApplyDamage(kDamage);
    return true;
}

}  // namespace uf
