/*
 * Looks for the player at intervals and raises onSpotted at the first look that finds them alive
 * and in sight. From then on the spotted flag ends each Update early, and nothing here resets it.
 */
#include "kits/tps/EnemyLookout.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/PlayerSight.h"
#include "kits/tps/EnemySight.h"

namespace uf {

UF_REGISTER(EnemyLookout, Behaviour) {
    t.Field("lookEvery", &EnemyLookout::lookEvery);
    t.Field("onSpotted", &EnemyLookout::onSpotted);
    t.ReadOnly("spotted", &EnemyLookout::spotted);
}

void EnemyLookout::Start() {
    sight_ = GetComponent<EnemySight>();
    nextLook_ = Time::time();
}

void EnemyLookout::Update() {
    if (spotted || Time::time() < nextLook_) return;
    // Set before the checks below, so a failed look waits its turn too. A zero or negative
    // interval falls back to four looks a second.
    nextLook_ = Time::time() + (lookEvery > 0.0f ? lookEvery : 0.25f);
    if (!sight_) {
        if (!warnedNoSight_) Debug::LogError("EnemyLookout on '" + name() + "': no EnemySight on its object");
        warnedNoSight_ = true;
        return;
    }
    FPSPlayerController* player = PlayerSight::Find(player_, nextPlayerSearch_);
    if (!player || player->isDead) return;
    if (!sight_->CanSeePoint(PlayerSight::Chest(*player), player->transform())) return;
    // Set before the event, so its listeners already see the flag as true.
    spotted = true;
    onSpotted.Invoke();
}

}  // namespace uf
