/*
 * Gives each mesh a fixed id, its index in meshes_, and loads meshes on first request. Resolve
 * tries the built-in names, then hands model paths to ResolveModel, and otherwise reads a mesh
 * file under its normalized path. Entries are appended and never removed, so ids stay valid. The
 * mesh data sits behind a pointer, so a reference from Get survives later loads, but one from
 * NameOf or ModelOf points into the vector and may not.
 */
#include "engine/render/MeshLibrary.h"

#include <filesystem>

#include "engine/assets/ModelLibrary.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/MeshFile.h"

namespace uf {

MeshLibrary& MeshLibrary::Instance() {
    static MeshLibrary library;
    return library;
}

MeshLibrary::MeshLibrary() {
    for (const std::string& name : BuiltinMeshes::Names()) {
        // Count() before the push is the index the new entry will get. The entry also starts as
        // its own coarse cut.
        byName_[name] = Count();
        meshes_.push_back({name, std::make_unique<MeshData>(BuiltinMeshes::Build(name)), Count()});
    }
    // A second pass, so that the full shapes keep the lowest ids: with six names they hold 0 to 5
    // and the first coarse cut gets 6. Coarse cuts are not put in byName_, so they are reached
    // only through CoarseOf.
    for (const std::string& name : BuiltinMeshes::Names())
        if (BuiltinMeshes::IsRound(name)) {
            meshes_[static_cast<std::size_t>(byName_[name])].coarse = Count();
            meshes_.push_back(
                {name + " (coarse)", std::make_unique<MeshData>(BuiltinMeshes::Build(name, true)), Count()});
        }
}

int MeshLibrary::BuiltinId(const std::string& name) const {
    const auto it = byName_.find(name);
    // byName_ also holds files and models; their ids lie past the built-in names, which is how
    // they are told apart.
    return it != byName_.end() && it->second < static_cast<int>(BuiltinMeshes::Names().size()) ? it->second : kNone;
}

int MeshLibrary::Resolve(const std::string& nameOrPath, const std::string& baseFolder, std::string& error) {
    if (const int id = BuiltinId(nameOrPath); id != kNone) return id;
    if (nameOrPath.empty()) {
        error = "no mesh named (built-in shapes: cube, sphere, capsule, cylinder, plane, quad)";
        return kNone;
    }
    if (ModelLibrary::IsModelPath(nameOrPath)) return ResolveModel(nameOrPath, baseFolder, error);
    std::filesystem::path path(nameOrPath);
    if (path.is_relative() && !baseFolder.empty()) path = std::filesystem::path(baseFolder) / path;
    // Normalizing lets "a/../b.obj" and "b.obj" share one entry instead of loading twice.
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

namespace {

// The meshes "file.glb" stands for, merged: the skinned ones when the model has a skin (rigid
// parts hung on bones count as skinned), else every mesh.
MeshData WholeModel(const ModelData& model, int& skin) {
    // One mesh using skin 0 makes the whole model skinned, and meshes without that skin are then
    // left out. Otherwise skin stays -1 and the meshes without a skin are merged.
    skin = -1;
    for (const ModelMesh& m : model.meshes)
        if (m.skin == 0) skin = 0;
    MeshData out;
    for (const ModelMesh& m : model.meshes) {
        if (m.skin != skin) continue;
        // Indices count from the start of their own mesh, so they are shifted: after 100 vertices,
        // index 5 becomes 105.
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), m.data.vertices.begin(), m.data.vertices.end());
        for (const std::uint32_t i : m.data.indices) out.indices.push_back(base + i);
        // The merged mesh has room for one picture, so the first one found is used for all of it.
        if (out.picture < 0) out.picture = m.data.picture;
        out.jointCount = std::max(out.jointCount, m.data.jointCount);
    }
    out.ComputeBounds();
    return out;
}

}  // namespace

int MeshLibrary::ResolveModel(const std::string& nameOrPath, const std::string& baseFolder, std::string& error) {
    std::string file, name;
    ModelLibrary::Split(nameOrPath, file, name);
    std::string readError;
    std::shared_ptr<const ModelData> model = ModelLibrary::Instance().Load(file, baseFolder, readError);
    if (!model) {
        error = "mesh \"" + nameOrPath + "\": " + readError;
        return kNone;
    }
    // The path comes from the loaded model, and the mesh name is added after "#", so the whole
    // model and each named mesh get separate entries.
    const std::string key = model->path + (name.empty() ? "" : "#" + name);
    if (const auto it = byName_.find(key); it != byName_.end()) return it->second;
    int skin = -1;
    MeshData data;
    if (name.empty()) {
        data = WholeModel(*model, skin);
    } else {
        const int mesh = model->FindMesh(name);
        if (mesh < 0) {
            std::string names;
            for (const std::string& n : model->MeshNames()) names += (names.empty() ? "" : ", ") + n;
            error = "mesh \"" + nameOrPath + "\": " + model->path + " has no mesh \"" + name +
                    "\" (its meshes: " + (names.empty() ? "none" : names) + ")";
            return kNone;
        }
        data = model->meshes[static_cast<std::size_t>(mesh)].data;
        skin = model->meshes[static_cast<std::size_t>(mesh)].skin;
    }
    if (data.indices.empty()) {
        error = "mesh \"" + nameOrPath + "\": " + model->path + " has no triangles to draw";
        return kNone;
    }
    byName_[key] = Count();
    // The entry keeps a share of the model, so the skin it refers to stays loaded as long as the
    // library.
    meshes_.push_back({key, std::make_unique<MeshData>(std::move(data)), Count(), model, skin});
    return Count() - 1;
}

}  // namespace uf
