#include "kits/fps/FPSPlayerController.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(FPSPlayerController, Behaviour) {
    t.Field("health", &FPSPlayerController::health);
    t.ReadOnly("isDead", &FPSPlayerController::isDead);
    t.Field("onDeath", &FPSPlayerController::onDeath);
    t.Method("ApplyDamage", &FPSPlayerController::ApplyDamage);
}

void FPSPlayerController::ApplyDamage(int amount) {
    if (isDead || amount <= 0) return;
    health = health > amount ? health - amount : 0;
    if (health > 0) return;
    isDead = true;
    onDeath.Invoke();
}

}  // namespace uf
