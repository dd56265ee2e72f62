/*
 * Decides whether an enemy is out of the fight by searching its hierarchy for a known AI component
 * and reading that component's own death state. The first kind found gives the answer, so a living
 * zombie returns false at once and the later checks are not reached. The same test is handed to
 * the checkpoint waves during static initialisation.
 */
#include "game/enemies/EnemyStatus.h"

#include "engine/core/GameObject.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/ZombieDogAIController.h"
#include "game/level/CheckpointWaveScript.h"
#include "kits/fps/ShooterEnemy.h"
#include "kits/fps/Turret.h"
#include "kits/zombie/ZombieAI.h"

namespace uf {

bool EnemyStatus::Down(const GameObject* enemy) {
    if (!enemy) return true;
    if (const auto* zombie = enemy->GetComponentInChildren<ZombieAI>(true)) return zombie->isDead();
    if (const auto* dog = enemy->GetComponentInChildren<ZombieDogAIController>(true)) return !dog->isAlive;
    if (const auto* soldier = enemy->GetComponentInChildren<AISoldierScript>(true))
        return soldier->AISoldierState == SoldierState::dead;
    if (const auto* shooter = enemy->GetComponentInChildren<ShooterEnemy>(true)) return shooter->isDead;
    if (const auto* turret = enemy->GetComponentInChildren<Turret>(true)) return turret->isDestroyed;
    // An existing object with none of these components counts as still standing.
    return false;
}

namespace {
// A checkpoint's wave asks here whether its enemies are down.
[[maybe_unused]] const bool waveRuleInstalled =
    (CheckpointWaveScript::downRule() = [](const GameObject& enemy) { return EnemyStatus::Down(&enemy); }, true);
}  // namespace

}  // namespace uf
