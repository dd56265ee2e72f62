/*
 * Decides an enemy's kind by the components it carries, searched afresh at each call.
 */
#include "game/weapons/EnemyKinds.h"

#include "engine/core/GameObject.h"
#include "game/enemies/ZombieDogAIController.h"

namespace uf {

bool EnemyKinds::IsDog(const GameObject& enemy) {
    return enemy.GetComponentInChildren<ZombieDogAIController>(true) != nullptr;
}

}  // namespace uf
