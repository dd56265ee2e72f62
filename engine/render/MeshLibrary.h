#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/MeshData.h"

namespace uf {
struct ModelData;
}

namespace uf {

// Every mesh the process has drawn, by a small id the renderers batch on. The built-in shapes
// come first (ids in BuiltinMeshes::Names() order), then the coarse cuts of the round ones; mesh files are read once,
// on first use, and a file that could not be read keeps its error rather than being read again every frame.
class MeshLibrary {
public:
    static constexpr int kNone = -1;

    static MeshLibrary& Instance();

    // A built-in name, a mesh file path (relative paths against `baseFolder`), or a model's mesh:
    // "file.glb#MeshName" (by mesh or node name), or "file.glb" for the whole model (its skinned
    // meshes when it has a skin, else all its meshes). Returns the id, or kNone with `error` set.
    int Resolve(const std::string& nameOrPath, const std::string& baseFolder, std::string& error);
    int BuiltinId(const std::string& name) const;  // kNone for anything else
    const MeshData& Get(int id) const { return *meshes_[static_cast<std::size_t>(id)].data; }
    // The built-in name or the file's path.
    const std::string& NameOf(int id) const { return meshes_[static_cast<std::size_t>(id)].name; }
    // The coarse cut of a round built-in shape (the same id for any other mesh).
    int CoarseOf(int id) const { return meshes_[static_cast<std::size_t>(id)].coarse; }
    int Count() const { return static_cast<int>(meshes_.size()); }
    // The model a mesh comes from and the skin it bends with (null and -1 for other meshes).
    const std::shared_ptr<const ModelData>& ModelOf(int id) const {
        return meshes_[static_cast<std::size_t>(id)].model;
    }
    int SkinOf(int id) const { return meshes_[static_cast<std::size_t>(id)].skin; }

private:
    MeshLibrary();
    struct Entry {
        std::string name;
        std::unique_ptr<MeshData> data;
        int coarse;
        std::shared_ptr<const ModelData> model = nullptr;
        int skin = -1;
    };
    int ResolveModel(const std::string& nameOrPath, const std::string& baseFolder, std::string& error);
    std::vector<Entry> meshes_;
    std::map<std::string, int> byName_;
    std::map<std::string, std::string> failures_;  // path -> its error
};

}  // namespace uf
