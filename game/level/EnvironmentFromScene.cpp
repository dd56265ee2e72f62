/*
 * Sets the menu's environment index from the path of the scene just loaded. OnSceneLoaded uses the
 * build index to pick a list of variants and IndexOf to find the path in it. When a step finds
 * nothing, the index stays as it was.
 */
#include "game/level/EnvironmentFromScene.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "game/menu/MainMenuControllerScript.h"

namespace uf {

// After the scene loaders, before the bot and every Start of the scene's first frame.
UF_ENGINE_SYSTEM(EnvironmentFromScene, 5);

int EnvironmentFromScene::IndexOf(const std::string& file, const std::vector<std::string>& variants) {
    for (std::size_t i = 0; i < variants.size(); ++i) {
        std::error_code error;
        // Equal text is accepted without touching the disk. The error_code form of equivalent
        // returns false for a missing file instead of throwing.
        if (variants[i] == file || std::filesystem::equivalent(variants[i], file, error)) return static_cast<int>(i);
    }
    return -1;
}

void EnvironmentFromScene::OnSceneLoaded() {
    if (!Engine::HasCurrent()) return;
    const Scene* scene = Engine::Current().ActiveScene();
    if (!scene || scene->buildIndex < 0) return;
    const auto& variants = ProjectSettings::Current().sceneVariants;
    // Negative indices were turned away above, so the cast cannot wrap around.
    if (static_cast<std::size_t>(scene->buildIndex) >= variants.size()) return;
    const int index = IndexOf(scene->path, variants[static_cast<std::size_t>(scene->buildIndex)]);
    if (index >= 0) MainMenuControllerScript::GameEnviroment = index;
}

}  // namespace uf
