/*
 * Gives the parent folder of the scene's path, or an empty string when the object has no scene or
 * the scene no path.
 */
#include "engine/assets/SceneFolder.h"

#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace uf {

std::string SceneFolderOf(const Component& component) {
    const Scene* scene = component.gameObject()->scene();
    if (!scene || scene->path.empty()) return "";
    return std::filesystem::path(scene->path).parent_path().string();
}

}  // namespace uf
