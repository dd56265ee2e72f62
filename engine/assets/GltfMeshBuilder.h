#pragma once
#include <glm/mat4x4.hpp>
#include <string>

#include "engine/assets/MeshData.h"

namespace tinygltf {
class Model;
}

namespace uf {

class GltfAccessors;

// One glTF mesh (all its triangle primitives) into a MeshData in the engine's axes: positions
// through `place` (the node's rest place for a rigid mesh, identity for a skinned one), x
// mirrored, triangles turned round, base colours multiplied in, the first base-colour picture
// decoded into the picture library. Missing normals are made smooth from the faces.
class GltfMeshBuilder {
public:
    static constexpr std::size_t kMaxVertices = 1u << 20;

    GltfMeshBuilder(const tinygltf::Model& model, const GltfAccessors& accessors, std::string path)
        : model_(model), accessors_(accessors), path_(std::move(path)) {}

    // `rigidJoint` >= 0: every vertex follows that joint of the skin fully (a rigid part hung on
    // a bone). `jointCount`: the skin's joints, 0 for an unskinned mesh.
    bool Build(int mesh, const glm::mat4& place, int jointCount, int rigidJoint, MeshData& out, std::string& error);

private:
    bool AddPrimitive(int mesh, std::size_t primitive, const glm::mat4& place, int jointCount, int rigidJoint,
                      MeshData& out, std::string& error);
    int PictureOf(int material, std::string& error);

    const tinygltf::Model& model_;
    const GltfAccessors& accessors_;
    std::string path_;
};

}  // namespace uf
