/*
 * Loads each model file once and shares the result. A request is first looked up as it was asked,
 * then by its resolved file, and only then read from disk; both successes and failures are
 * remembered.
 */
#include "engine/assets/ModelLibrary.h"

#include <filesystem>

#include "engine/assets/AssetPath.h"
#include "engine/assets/GlbReader.h"

namespace uf {

ModelLibrary& ModelLibrary::Instance() {
    static ModelLibrary library;
    return library;
}

bool ModelLibrary::IsModelPath(const std::string& nameOrPath) {
    std::string file, name;
    Split(nameOrPath, file, name);
    // Case-sensitive, and a bare ".glb" doesn't count.
    return file.size() > 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
}

void ModelLibrary::Split(const std::string& nameOrPath, std::string& file, std::string& name) {
    const std::size_t hash = nameOrPath.find('#');
    // Without a '#', `hash` is npos and the whole string is taken.
    file = nameOrPath.substr(0, hash);
    name = hash == std::string::npos ? "" : nameOrPath.substr(hash + 1);
}

std::shared_ptr<const ModelData> ModelLibrary::Load(const std::string& path, const std::string& baseFolder,
                                                    std::string& error) {
    // Every renderer and animator of every scene load asks: a model found is remembered by how it
    // was asked for, rather than looked for on disk again.
    std::string request = path + '\n' + baseFolder;
    if (const auto it = found_.find(request); it != found_.end()) return it->second;
    const std::string key = ResolveAssetPath(path, baseFolder);
    // Another spelling or base folder can lead to the same file; this request is then remembered
    // too.
    if (const auto it = models_.find(key); it != models_.end()) return found_[std::move(request)] = it->second;
    if (const auto it = failures_.find(key); it != failures_.end()) {
        error = it->second;
        return nullptr;
    }
    GlbReader::Result read = GlbReader::Load(key);
    if (!read.model) {
        // Kept under the resolved file, so later requests get the same error without another read.
        error = failures_[key] = read.error;
        return nullptr;
    }
    return found_[std::move(request)] = models_[key] = read.model;
}

}  // namespace uf
