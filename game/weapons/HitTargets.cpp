#include "game/weapons/HitTargets.h"

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "game/enemies/AISoldierHead.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/HealthScript.h"
#include "game/enemies/ZombieHead.h"
#include "game/weapons/DestructibleProps.h"
#include "game/weapons/PlayerCrosshair.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/ShooterEnemy.h"
#include "kits/fps/Turret.h"
#include "kits/fps/TurretProjectile.h"
#include "kits/zombie/ZombieAI.h"

namespace uf {

const HitTarget& HitTargets::Of(const GameObject& go) {
    // Objects made, deleted or moved, components added or removed: every answer may be stale
    // (and a freed object's address may come back as another).
    if (version_ != HierarchyVersion::Current()) {
        known_.clear();
        last_ = nullptr;
        version_ = HierarchyVersion::Current();
    }
    // The rules ask about one object several times in a row.
    if (last_ && lastObject_ == &go) return *last_;
    auto it = known_.find(&go);
    if (it == known_.end()) it = known_.emplace(&go, Find(go)).first;
    lastObject_ = &go;
    last_ = &it->second;  // the map's entries stay put until it is cleared
    return *last_;
}

HitTarget HitTargets::Find(const GameObject& go) {
    HitTarget t;
    t.enemy = PlayerCrosshair::IsEnemy(&go);
    t.health = go.GetComponentInParent<HealthScript>();
    t.soldier = go.GetComponent<AISoldierScript>();
    if (!t.soldier && go.GetComponent<AISoldierHead>()) t.headOwner = go.GetComponentInParent<AISoldierScript>();
    t.zombieHead = go.GetComponent<ZombieHead>();
    if (t.zombieHead) t.zombieAbove = go.GetComponentInParent<ZombieAI>();
    t.zombie = go.GetComponent<ZombieAI>();
    t.turret = go.GetComponent<Turret>();
    t.shell = go.GetComponent<TurretProjectile>();
    t.player = go.GetComponent<FPSPlayerController>();
    t.prop = go.GetComponent<DestructibleProps>();
    t.shooter = go.GetComponent<ShooterEnemy>();
    return t;
}

}  // namespace uf
