#include "game/enemies/BulletDetector.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/tps/EnemyBullet.h"

namespace uf {

UF_REGISTER(BulletDetector, Behaviour) { t.Field("MFPSC", &BulletDetector::MFPSC); }

namespace {
[[maybe_unused]] const bool ruleInstalled = (EnemyBullet::hitRule() = &BulletDetector::TakeBullet, true);
}  // namespace

void BulletDetector::OnTriggerEnter(Collider* other) {
    Debug::Log("BulletDetector: " + (other ? other->name() : std::string("?")) + " entered");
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
