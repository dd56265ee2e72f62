#pragma once
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/assets/MeshData.h"
#include "engine/assets/ModelClip.h"

namespace uf {

// One node of a model's hierarchy: a bone, a mesh holder or a plain group.
struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    NodePose rest;
    int mesh = -1;  // glTF mesh index, -1 for none
    int skin = -1;
};

// The joints a skinned mesh bends with: node indices, and the matrices that take the mesh from
// its bind pose into each joint's space.
struct ModelSkin {
    std::vector<int> joints;
    std::vector<glm::mat4> inverseBind;
};

// A drawable mesh of the model. A rigid mesh is in model space (its node's rest place baked in);
// a skinned one (skin >= 0) is in its bind pose, its joint indices counting the skin's joints.
struct ModelMesh {
    std::string name;  // the glTF mesh's name (else its node's)
    std::string node;  // its node's name
    int skin = -1;
    MeshData data;
};

// A glTF model converted to the engine's axes (+x right, +y up, +z forward: the file's x is
// mirrored and triangles turned round), ready to draw and animate.
struct ModelData {
    static constexpr int kMaxJoints = 64;

    std::string path;
    std::vector<ModelNode> nodes;
    std::vector<int> parentFirst;  // every node, each after its parent
    std::vector<ModelSkin> skins;
    std::vector<ModelMesh> meshes;
    std::vector<ModelClip> clips;

    // A mesh by its mesh or node name; -1 when there is none.
    int FindMesh(const std::string& name) const;
    int FindNode(const std::string& name) const;
    const ModelClip* FindClip(const std::string& name) const;
    std::vector<std::string> ClipNames() const;
    std::vector<std::string> MeshNames() const;
    // Each node's rest place in model space, by node index.
    std::vector<glm::mat4> RestWorld() const;
};

}  // namespace uf
