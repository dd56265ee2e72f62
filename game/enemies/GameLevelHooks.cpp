/*
 * Puts two callbacks into the kits' hook slots, one raising the enemy total and one reporting a
 * death. Each looks the controller up when called, so installing needs no loaded scene.
 */
#include "game/enemies/GameLevelHooks.h"

#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "game/level/GameControllerScript.h"
#include "kits/fps/LevelHooks.h"

namespace uf {

namespace {

GameControllerScript* Controller(const char* what) {
    auto* gcs = FindObjectOfType<GameControllerScript>();
    if (!gcs) Debug::LogError(std::string(what) + ": no GameControllerScript in the scene");
    return gcs;
}

}  // namespace

bool GameLevelHooks::Install() {
    LevelHooks::enemyAdded() = [] {
        if (auto* gcs = Controller("an enemy joined the level")) gcs->TotalEnemies += 1;
    };
    LevelHooks::enemyKilled() = [] {
        if (auto* gcs = Controller("an enemy died")) gcs->OnZombieDeath();
    };
    return true;
}

namespace {
// Initialising this constant is what runs Install.
[[maybe_unused]] const bool installed = GameLevelHooks::Install();
}  // namespace

}  // namespace uf
