// Fuzz target: a binary glTF model, as the model library reads it. Whatever is accepted is safe
// to draw and animate: positions within reach, unit normals, indices within the vertices, joints
// within the skin, a node tree without loops, clips whose keys match their values and whose
// sampling stays within the nodes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <glm/geometric.hpp>

#include "engine/assets/GlbReader.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckMesh(const uf::ModelData& model, const uf::ModelMesh& mesh) {
    const uf::MeshData& data = mesh.data;
    Require(data.indices.size() % 3 == 0);
    for (const std::uint32_t index : data.indices) Require(index < data.vertices.size());
    Require(mesh.skin < static_cast<int>(model.skins.size()));
    const int joints =
        mesh.skin >= 0 ? static_cast<int>(model.skins[static_cast<std::size_t>(mesh.skin)].joints.size()) : 0;
    Require(data.jointCount == joints);
    for (const uf::MeshData::Vertex& v : data.vertices) {
        for (int k = 0; k < 3; ++k) Require(std::fabs(v.position[k]) <= uf::MeshData::kMaxCoordinate);
        Require(std::fabs(glm::length(v.normal) - 1.0f) < 1e-3f);
        for (int k = 0; k < 4; ++k) Require(v.weights[k] == 0.0f || v.joints[k] < std::max(joints, 1));
    }
    Require(std::isfinite(data.boundsRadius) && data.boundsRadius >= 0.0f);
}

void CheckModel(const uf::ModelData& model) {
    const std::size_t nodes = model.nodes.size();
    Require(model.parentFirst.size() == nodes);
    for (const uf::ModelNode& node : model.nodes) {
        Require(node.parent >= -1 && node.parent < static_cast<int>(nodes));
        for (const int child : node.children) Require(child >= 0 && static_cast<std::size_t>(child) < nodes);
    }
    for (const uf::ModelSkin& skin : model.skins) {
        Require(skin.joints.size() == skin.inverseBind.size());
        Require(!skin.joints.empty() && skin.joints.size() <= static_cast<std::size_t>(uf::ModelData::kMaxJoints));
        for (const int joint : skin.joints) Require(joint >= 0 && static_cast<std::size_t>(joint) < nodes);
    }
    for (const uf::ModelMesh& mesh : model.meshes) CheckMesh(model, mesh);
    Require(model.RestWorld().size() == nodes);
    std::vector<uf::NodePose> poses(nodes);
    for (const uf::ModelClip& clip : model.clips) {
        Require(std::isfinite(clip.duration) && clip.duration >= 0.0f);
        for (const uf::ModelChannel& channel : clip.channels) {
            Require(channel.node >= 0 && static_cast<std::size_t>(channel.node) < nodes);
            Require(!channel.times.empty() && channel.times.size() == channel.values.size());
        }
        for (const float t : {-1.0f, 0.0f, clip.duration * 0.5f, clip.duration, clip.duration + 1.0f})
            clip.Sample(t, poses);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const uf::GlbReader::Result result = uf::GlbReader::Parse(data, size, "model.glb");
    if (!result.model) {
        Require(!result.error.empty());  // a refusal always says why
        return 0;
    }
    CheckModel(*result.model);
    return 0;
}
