#include "engine/render/MeshLibrary.h"

#include <filesystem>

#include "engine/render/BuiltinMeshes.h"
#include "engine/render/MeshFile.h"

namespace uf {

MeshLibrary& MeshLibrary::Instance() {
    static MeshLibrary library;
    return library;
}

MeshLibrary::MeshLibrary() {
    for (const std::string& name : BuiltinMeshes::Names()) {
        byName_[name] = Count();
        meshes_.push_back({name, std::make_unique<MeshData>(BuiltinMeshes::Build(name)), Count()});
    }
    for (const std::string& name : BuiltinMeshes::Names())
        if (BuiltinMeshes::IsRound(name)) {
            meshes_[static_cast<std::size_t>(byName_[name])].coarse = Count();
            meshes_.push_back({name + " (coarse)", std::make_unique<MeshData>(BuiltinMeshes::Build(name, true)), Count()});
        }
}

int MeshLibrary::BuiltinId(const std::string& name) const {
    const auto it = byName_.find(name);
    return it != byName_.end() && it->second < static_cast<int>(BuiltinMeshes::Names().size()) ? it->second : kNone;
}

int MeshLibrary::Resolve(const std::string& nameOrPath, const std::string& baseFolder, std::string& error) {
    if (const int id = BuiltinId(nameOrPath); id != kNone) return id;
    if (nameOrPath.empty()) {
        error = "no mesh named (built-in shapes: cube, sphere, capsule, cylinder, plane, quad)";
        return kNone;
    }
    std::filesystem::path path(nameOrPath);
    if (path.is_relative() && !baseFolder.empty()) path = std::filesystem::path(baseFolder) / path;
    const std::string key = path.lexically_normal().string();
    if (const auto it = byName_.find(key); it != byName_.end()) return it->second;
    if (const auto it = failures_.find(key); it != failures_.end()) {
        error = it->second;
        return kNone;
    }
    MeshFile::Result read = MeshFile::Load(key);
    if (!read.ok()) {
        error = failures_[key] = "\"" + nameOrPath + "\" is not a built-in shape, and " + read.error;
        return kNone;
    }
    byName_[key] = Count();
    meshes_.push_back({key, std::make_unique<MeshData>(std::move(read.mesh)), Count()});
    return Count() - 1;
}

}  // namespace uf
