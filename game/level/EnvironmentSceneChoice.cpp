/*
 * Installs a chooser that ignores its argument and reads the menu's environment afresh at each
 * call.
 */
#include "game/level/EnvironmentSceneChoice.h"

#include "engine/core/SceneVariants.h"
#include "game/menu/MainMenuControllerScript.h"

namespace uf {

bool EnvironmentSceneChoice::Install() {
    SceneVariants::chooser() = [](int) { return MainMenuControllerScript::GameEnviroment; };
    return true;
}

namespace {
// Initialising this constant is what runs Install.
[[maybe_unused]] const bool installed = EnvironmentSceneChoice::Install();
}  // namespace

}  // namespace uf
