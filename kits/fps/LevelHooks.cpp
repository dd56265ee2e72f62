/*
 * Holds two replaceable callbacks and calls them when an enemy is added or killed, skipping one
 * left empty.
 */
#include "kits/fps/LevelHooks.h"

namespace uf {

LevelHooks::Hook& LevelHooks::enemyAdded() {
    static Hook hook;
    return hook;
}

LevelHooks::Hook& LevelHooks::enemyKilled() {
    static Hook hook;
    return hook;
}

void LevelHooks::EnemyAdded() {
    if (enemyAdded()) enemyAdded()();
}

void LevelHooks::EnemyKilled() {
    if (enemyKilled()) enemyKilled()();
}

}  // namespace uf
