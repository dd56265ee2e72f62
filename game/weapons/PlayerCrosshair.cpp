#include "game/weapons/PlayerCrosshair.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/ZombieDogAIController.h"
#include "kits/fps/ShooterEnemy.h"
#include "kits/fps/Turret.h"
#include "kits/tps/TPSPlayer.h"
#include "kits/zombie/ZombieAI.h"

namespace uf {

UF_REGISTER(PlayerCrosshair, DisplayElement) {
    t.Field("peacefulCrosshair", &PlayerCrosshair::peacefulCrosshair);
    t.Field("enemyCrosshair", &PlayerCrosshair::enemyCrosshair);
    t.Field("showCrosshairWhileRunning", &PlayerCrosshair::showCrosshairWhileRunning);
    t.Method("UpdateAim", &PlayerCrosshair::UpdateAim);
}

void PlayerCrosshair::Start() { _player = TPSPlayer::Instance.get(); }

void PlayerCrosshair::Update() {
    if (const TPSPlayer* p = _player.get(); p && p->isAlive) UpdateAim();
}

// Every gun hit asks this of what it struck, most often a wall deep in a level's tree: one pass
// over each object's components comparing registered types is far cheaper than a cast per kind.
bool PlayerCrosshair::IsEnemy(const GameObject* go) {
    static const TypeInfo* const kinds[] = {&ZombieAI::StaticType(), &AISoldierScript::StaticType(),
                                            &ShooterEnemy::StaticType(), &Turret::StaticType(),
                                            &ZombieDogAIController::StaticType()};
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (const auto& component : t->gameObject()->Components())
            for (const TypeInfo* type = &component->GetTypeInfo(); type; type = type->base)
                if (std::find(std::begin(kinds), std::end(kinds), type) != std::end(kinds)) return true;
    return false;
}

void PlayerCrosshair::Set(bool enemy, bool peaceful) {
    // A crosshair is drawn in pieces below its image: the whole object goes on and off.
    if (Image* e = enemyCrosshair.get(); e && e->gameObject()->activeSelf() != enemy) e->gameObject()->SetActive(enemy);
    if (Image* p = peacefulCrosshair.get(); p && p->gameObject()->activeSelf() != peaceful)
        p->gameObject()->SetActive(peaceful);
}

void PlayerCrosshair::UpdateAim() {
    const TPSPlayer* p = _player.get();
    if (!p) return;
    if ((!showCrosshairWhileRunning && p->isRunning) || p->isUnarmed || p->isThrowing || p->isDriving ||
        (p->isAiming && p->scopeIsFirstPerson)) {
        Set(false, false);
        return;
    }
    const bool enemy = IsEnemy(p->aimHit.get());
    Set(enemy, !enemy);
}

}  // namespace uf
