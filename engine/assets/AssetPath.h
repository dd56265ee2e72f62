#pragma once
#include <string>

namespace uf {

// Where a file named in scene data is: relative to the scene's folder when it is there, else
// relative to the project's data folder (the one holding scenes/ and assets/), so that
// "assets/characters/zombie.glb" means the same from a scene, a prefab or a test scene.
std::string ResolveAssetPath(const std::string& path, const std::string& baseFolder);

}  // namespace uf
