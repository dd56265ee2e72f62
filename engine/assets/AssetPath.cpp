/*
 * Finds an asset by trying the base folder first and then the folder above the one holding the
 * default project file; absolute paths are only normalised, without checking that they exist.
 */
#include "engine/assets/AssetPath.h"

#include <filesystem>

#include "engine/scene/ProjectFile.h"

namespace uf {

std::string ResolveAssetPath(const std::string& path, const std::string& baseFolder) {
    namespace fs = std::filesystem;
    fs::path full(path);
    if (full.is_absolute()) return full.lexically_normal().string();
    if (!baseFolder.empty()) full = fs::path(baseFolder) / full;
    std::error_code ignored;
    if (fs::exists(full, ignored)) return full.lexically_normal().string();
    // For a project file "a/b/p" this looks in "a".
    const fs::path project = fs::path(DefaultProjectFile()).parent_path().parent_path() / path;
    if (fs::exists(project, ignored)) return project.lexically_normal().string();
    return full.lexically_normal().string();  // for the error: where it was looked for first
}

}  // namespace uf
