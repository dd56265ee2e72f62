/*
 * Shows the scope object exactly while a living player aims through a first-person scope, and
 * calls SetActive only when that state changes.
 */
#include "game/weapons/ScopeOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/tps/TPSPlayer.h"

namespace uf {

UF_REGISTER(ScopeOverlay, Behaviour) { t.Field("scope", &ScopeOverlay::scope); }

void ScopeOverlay::LateUpdate() {
    const TPSPlayer* p = TPSPlayer::Instance.get();
    const bool on = p && p->isAlive && p->isAiming && p->scopeIsFirstPerson;
    if (GameObject* s = scope.get(); s && s->activeSelf() != on) s->SetActive(on);
}

}  // namespace uf
