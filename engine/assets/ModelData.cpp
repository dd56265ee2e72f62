/*
 * Looks up a loaded model's parts by name and works out where its nodes rest. The lookups are
 * linear and exact, and the first match wins when names repeat.
 */
#include "engine/assets/ModelData.h"

#include <glm/gtc/matrix_transform.hpp>

namespace uf {

int ModelData::FindMesh(const std::string& name) const {
    for (std::size_t i = 0; i < meshes.size(); ++i)
        if (meshes[i].name == name) return static_cast<int>(i);
    // A second pass, so that a mesh's own name beats an earlier mesh whose node happens to bear
    // it.
    for (std::size_t i = 0; i < meshes.size(); ++i)
        if (meshes[i].node == name) return static_cast<int>(i);
    return -1;
}

int ModelData::FindNode(const std::string& name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into `clips` and lasts only while that vector is unchanged.
const ModelClip* ModelData::FindClip(const std::string& name) const {
    for (const ModelClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

std::vector<std::string> ModelData::ClipNames() const {
    std::vector<std::string> out;
    for (const ModelClip& c : clips) out.push_back(c.name);
    return out;
}

std::vector<std::string> ModelData::MeshNames() const {
    std::vector<std::string> out;
    for (const ModelMesh& m : meshes) out.push_back(m.name);
    return out;
}

std::vector<glm::mat4> ModelData::RestWorld() const {
    std::vector<glm::mat4> world(nodes.size(), glm::mat4(1.0f));
    // This order guarantees that the parent's matrix is finished when a child multiplies by it.
    for (const int i : parentFirst) {
        const NodePose& p = nodes[static_cast<std::size_t>(i)].rest;
        // Applied right to left: scale, then rotation, then translation.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), p.translation) * glm::mat4_cast(p.rotation) *
                                glm::scale(glm::mat4(1.0f), p.scale);
        const int parent = nodes[static_cast<std::size_t>(i)].parent;
        world[static_cast<std::size_t>(i)] = parent < 0 ? local : world[static_cast<std::size_t>(parent)] * local;
    }
    return world;
}

}  // namespace uf
