/*
 * Turns a binary glTF file into a ModelData, mirrored along x on the way. Load reads the file and
 * passes it to Parse, which runs the container check, lets tinygltf parse the bytes and gives the
 * result to Converter. Converter fills one ModelData in a fixed order, nodes, skins, meshes, then
 * clips, because the later steps index into what the earlier ones made. The first fault ends the
 * work, and the caller gets a null model and a reason that starts with the file's name.
 */
#include "engine/assets/GlbReader.h"

#include <fstream>
#include <vector>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include "engine/assets/TinyGltf.h"

#include "engine/assets/GlbContainer.h"
#include "engine/assets/GltfAccessors.h"
#include "engine/assets/GltfMeshBuilder.h"

namespace uf {

namespace {

constexpr std::size_t kMaxNodes = 4096;
// Counted over all clips of a file together, not for each clip.
constexpr std::size_t kMaxKeys = 1u << 20;

// The three Mirror overloads are the same reflection, x to -x, for points, rotations and matrices.
// They must change together, along with the sign flips in Channel, or the rest pose, skins and
// clips would no longer agree.
glm::vec3 Mirror(const glm::vec3& v) { return {-v.x, v.y, v.z}; }
// A reflection along x keeps turns about x and reverses turns about y and z.
glm::quat Mirror(const glm::quat& q) { return glm::quat(q.w, q.x, -q.y, -q.z); }
glm::mat4 Mirror(glm::mat4 m) {
    // This is S * m * S with S = diag(-1, 1, 1, 1). An entry changes sign when just one of its row
    // and column is x; m[0][0] is negated twice and so stays.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if ((c == 0) != (r == 0)) m[c][r] = -m[c][r];
    return m;
}

// Pictures are kept as their file bytes here and decoded by our own reader, with its limits.
bool KeepPictureBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                      const unsigned char* bytes, int size, void*) {
    // The image then holds the encoded file, not pixels. The bytes are copied because the pointer
    // belongs to the loader.
    image->image.assign(bytes, bytes + size);
    return true;
}

// Converts one parsed glTF model. It keeps a reference to that model, which must outlive it, while
// the path is its own copy.
class Converter {
public:
    Converter(const tinygltf::Model& model, std::string path)
        : gltf_(model), accessors_(model), path_(std::move(path)) {}

    // The order is a rule: Skins checks joints against the nodes, RigidSkin must add its skin
    // before Meshes looks for joints, and Clips checks its targets against the nodes. On false,
    // out is left partly filled and should be dropped.
    bool Run(ModelData& out, std::string& error) {
        out.path = path_;
        if (!Nodes(out, error) || !Skins(out, error)) return false;
        RigidSkin(out);
        return Meshes(out, error) && Clips(out, error);
    }

    // A model animated by moving whole parts (a gun's slide and magazine) gets a skin of its
    // parts, every part fully on its own node, so its clips play on bones like a character's.
    void RigidSkin(ModelData& out) const {
        // A file with skins of its own keeps them, and a model without animations needs none.
        if (!out.skins.empty() || gltf_.animations.empty()) return;
        std::vector<char> joint(out.nodes.size(), 0);
        // A node becomes a joint when it carries a mesh or when a channel moves it; the flags keep
        // a node from being listed twice.
        for (std::size_t n = 0; n < out.nodes.size(); ++n) joint[n] = out.nodes[n].mesh >= 0;
        for (const tinygltf::Animation& a : gltf_.animations)
            for (const tinygltf::AnimationChannel& c : a.channels)
                if (c.target_node >= 0 && static_cast<std::size_t>(c.target_node) < joint.size())
                    joint[static_cast<std::size_t>(c.target_node)] = 1;
        ModelSkin skin;
        const std::vector<glm::mat4> world = out.RestWorld();
        // Going through parentFirst puts a parent joint before the joints below it.
        for (const int n : out.parentFirst)
            if (joint[static_cast<std::size_t>(n)]) {
                skin.joints.push_back(n);
                // Meshes bakes the same rest matrix into the vertices, so at rest the joint's
                // matrix and this inverse cancel and the part stays where it was modelled.
                skin.inverseBind.push_back(glm::inverse(world[static_cast<std::size_t>(n)]));
            }
        // Too many parts is not an error: the model simply gets no skin, and its meshes are built
        // without joints.
        if (skin.joints.empty() || skin.joints.size() > static_cast<std::size_t>(ModelData::kMaxJoints)) return;
        out.skins.push_back(std::move(skin));
    }

private:
    bool Nodes(ModelData& out, std::string& error) {
        if (gltf_.nodes.size() > kMaxNodes) {
            error = std::to_string(gltf_.nodes.size()) + " nodes, more than " + std::to_string(kMaxNodes);
            return false;
        }
        out.nodes.resize(gltf_.nodes.size());
        for (std::size_t i = 0; i < gltf_.nodes.size(); ++i) {
            const tinygltf::Node& n = gltf_.nodes[i];
            ModelNode& node = out.nodes[i];
            node.name = n.name.empty() ? "node" + std::to_string(i) : n.name;
            node.mesh = n.mesh;
            node.skin = n.skin;
            node.rest = RestOf(n);
            for (const int child : n.children) {
                // Tested before the index is stored, because the passes below use children as
                // indices without checking again. A node that names itself is refused here too.
                if (child < 0 || static_cast<std::size_t>(child) >= gltf_.nodes.size() ||
                    child == static_cast<int>(i)) {
                    error = "node \"" + node.name + "\" has a child that does not exist";
                    return false;
                }
                node.children.push_back(child);
            }
        }
        for (std::size_t i = 0; i < out.nodes.size(); ++i)
            for (const int child : out.nodes[i].children) {
                // The first claim on a child sets its parent, so a second one is caught here. A
                // node that lists the same child twice also ends up here.
                if (out.nodes[static_cast<std::size_t>(child)].parent >= 0) {
                    error = "node \"" + out.nodes[static_cast<std::size_t>(child)].name + "\" has two parents";
                    return false;
                }
                out.nodes[static_cast<std::size_t>(child)].parent = static_cast<int>(i);
            }
        // Breadth-first order: the roots go in first, then the loop below appends the children of
        // each entry while the list grows. It goes by index because push_back may move the list's
        // storage.
        for (std::size_t i = 0; i < out.nodes.size(); ++i)
            if (out.nodes[i].parent < 0) out.parentFirst.push_back(static_cast<int>(i));
        for (std::size_t k = 0; k < out.parentFirst.size(); ++k)
            for (const int child : out.nodes[static_cast<std::size_t>(out.parentFirst[k])].children)
                out.parentFirst.push_back(child);
        // Nodes in a loop all have a parent, so none is a root and none is reached: with A under B
        // and B under A the list stays short by two. As no node has two parents, none is listed
        // twice, and equal sizes mean that each node was reached once.
        if (out.parentFirst.size() != out.nodes.size()) {
            error = "the node hierarchy has a loop";
            return false;
        }
        return true;
    }

    // The node's local pose, mirrored. A full matrix takes precedence over separate translation,
    // rotation and scale, and parts that are absent keep NodePose's defaults.
    static NodePose RestOf(const tinygltf::Node& n) {
        NodePose p;
        if (n.matrix.size() == 16) {
            glm::mat4 m;
            for (int k = 0; k < 16; ++k)
                glm::value_ptr(m)[k] = static_cast<float>(n.matrix[static_cast<std::size_t>(k)]);
            // Needed by decompose but then dropped: a NodePose takes only translation, rotation
            // and scale.
            glm::vec3 skew;
            glm::vec4 perspective;
            glm::decompose(m, p.scale, p.rotation, p.translation, skew, perspective);
        } else {
            if (n.translation.size() == 3)
                p.translation = glm::vec3(n.translation[0], n.translation[1], n.translation[2]);
            // glTF stores a quaternion as x, y, z, w, while this glm constructor takes w first.
            if (n.rotation.size() == 4)
                p.rotation =
                    glm::normalize(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                             static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
            if (n.scale.size() == 3) p.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
        }
        // Scale needs no mirroring, since flipping an axis does not change the stretch along it.
        p.translation = Mirror(p.translation);
        p.rotation = Mirror(p.rotation);
        return p;
    }

    bool Skins(ModelData& out, std::string& error) {
        for (std::size_t s = 0; s < gltf_.skins.size(); ++s) {
            const tinygltf::Skin& skin = gltf_.skins[s];
            const std::string name = "skin " + std::to_string(s);
            if (skin.joints.empty() || skin.joints.size() > static_cast<std::size_t>(ModelData::kMaxJoints)) {
                error = name + " has " + std::to_string(skin.joints.size()) + " joints; 1 to " +
                        std::to_string(ModelData::kMaxJoints) + " are supported";
                return false;
            }
            ModelSkin converted;
            for (const int j : skin.joints) {
                if (j < 0 || static_cast<std::size_t>(j) >= out.nodes.size()) {
                    error = name + " names a joint node that does not exist";
                    return false;
                }
                converted.joints.push_back(j);
            }
            // glTF lets a skin leave out its matrices, which then count as identity.
            converted.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
            if (skin.inverseBindMatrices >= 0) {
                std::vector<float> m;
                if (!accessors_.Floats(skin.inverseBindMatrices, 16, m, error)) return false;
                // Exactly 16 floats a joint, so 20 joints need 320; this keeps the reads at m[j *
                // 16] inside the array.
                if (m.size() != skin.joints.size() * 16) {
                    error = name + ": one inverse bind matrix a joint is needed";
                    return false;
                }
                for (std::size_t j = 0; j < skin.joints.size(); ++j)
                    converted.inverseBind[j] = Mirror(glm::make_mat4(&m[j * 16]));
            }
            out.skins.push_back(std::move(converted));
        }
        return true;
    }

    // The joint of the first skin that a rigid node is or hangs from, or -1.
    static int JointAbove(const ModelData& model, int node) {
        // The result is a position in the skin's joint list, not a node index. RigidSkin may have
        // made that skin.
        if (model.skins.empty()) return -1;
        const std::vector<int>& joints = model.skins.front().joints;
        // Climbs from the node itself, so the nearest joint wins. The walk ends because Nodes has
        // refused loops.
        for (int n = node; n >= 0; n = model.nodes[static_cast<std::size_t>(n)].parent)
            for (std::size_t j = 0; j < joints.size(); ++j)
                if (joints[j] == n) return static_cast<int>(j);
        return -1;
    }

    // Builds one ModelMesh for each node that has a mesh, so a mesh used by two nodes is built
    // twice and its vertices count twice towards the limit. There are three cases: skinned by its
    // own skin, rigid but hanging from a joint, and plain.
    bool Meshes(ModelData& out, std::string& error) {
        const std::vector<glm::mat4> world = out.RestWorld();
        GltfMeshBuilder builder(gltf_, accessors_, path_);
        std::size_t vertices = 0;
        for (const int n : out.parentFirst) {
            const ModelNode& node = out.nodes[static_cast<std::size_t>(n)];
            if (node.mesh < 0) continue;
            ModelMesh mesh;
            mesh.node = node.name;
            // The index is tested only to look up a name; a mesh without one takes its node's
            // name.
            if (static_cast<std::size_t>(node.mesh) < gltf_.meshes.size())
                mesh.name = gltf_.meshes[static_cast<std::size_t>(node.mesh)].name;
            if (mesh.name.empty()) mesh.name = node.name;
            bool ok = false;
            if (node.skin >= 0) {
                if (static_cast<std::size_t>(node.skin) >= out.skins.size()) {
                    error = "node \"" + node.name + "\" names a skin that does not exist";
                    return false;
                }
                mesh.skin = node.skin;
                const int joints = static_cast<int>(out.skins[static_cast<std::size_t>(node.skin)].joints.size());
                // A skinned mesh is placed by its joints and glTF ignores its node's transform,
                // hence the identity matrix.
                ok = builder.Build(node.mesh, glm::mat4(1.0f), joints, -1, mesh.data, error);
            } else if (const int joint = JointAbove(out, n); joint >= 0) {
                // A rigid mesh on or under a joint is baked into model space and tied to that one
                // joint, so that it follows the skeleton.
                mesh.skin = 0;
                const int joints = static_cast<int>(out.skins.front().joints.size());
                ok = builder.Build(node.mesh, world[static_cast<std::size_t>(n)], joints, joint, mesh.data, error);
            } else {
                // No joint above it: the rest transform is baked in and the mesh has no joints.
                ok = builder.Build(node.mesh, world[static_cast<std::size_t>(n)], 0, -1, mesh.data, error);
            }
            if (!ok) return false;
            vertices += mesh.data.vertices.size();
            // The limit is for the whole model, checked after each mesh so that building stops
            // soon after it is passed.
            if (vertices > GltfMeshBuilder::kMaxVertices) {
                error = "more than " + std::to_string(GltfMeshBuilder::kMaxVertices) + " vertices";
                return false;
            }
            mesh.data.ComputeBounds();
            out.meshes.push_back(std::move(mesh));
        }
        return true;
    }

    // One ModelClip for each animation, in file order. A clip whose channels were all skipped is
    // still added, so clip indices match the file's.
    bool Clips(ModelData& out, std::string& error) {
        std::size_t keys = 0;
        for (std::size_t a = 0; a < gltf_.animations.size(); ++a) {
            const tinygltf::Animation& animation = gltf_.animations[a];
            ModelClip clip;
            clip.name = animation.name.empty() ? "clip" + std::to_string(a) : animation.name;
            for (const tinygltf::AnimationChannel& c : animation.channels) {
                ModelChannel channel;
                if (!Channel(animation, c, out, channel, error)) {
                    error = "clip \"" + clip.name + "\": " + error;
                    return false;
                }
                // Channel returns true without filling anything in for morph weights, and a
                // negative node marks that. This must come before times.back(), since such a
                // channel has no times.
                if (channel.node < 0) continue;
                keys += channel.times.size();
                if (keys > kMaxKeys) {
                    error = "more than " + std::to_string(kMaxKeys) + " animation keys";
                    return false;
                }
                // Channel has made sure that the times are not empty and never decrease, so the
                // last is the greatest.
                clip.duration = std::max(clip.duration, channel.times.back());
                clip.channels.push_back(std::move(channel));
            }
            out.clips.push_back(std::move(clip));
        }
        return true;
    }

    // Reads one channel into out, checking its target, sampler, keys and values. out.node is set
    // last, so it tells a filled channel from a skipped one.
    bool Channel(const tinygltf::Animation& animation, const tinygltf::AnimationChannel& c, const ModelData& model,
                 ModelChannel& out, std::string& error) {
        if (c.target_path == "weights") return true;  // morph weights are not animated
        if (c.target_node < 0 || static_cast<std::size_t>(c.target_node) >= model.nodes.size()) {
            error = "a channel moves a node that does not exist";
            return false;
        }
        if (c.sampler < 0 || static_cast<std::size_t>(c.sampler) >= animation.samplers.size()) {
            error = "a channel has no sampler";
            return false;
        }
        const tinygltf::AnimationSampler& s = animation.samplers[static_cast<std::size_t>(c.sampler)];
        int components = 3;
        if (c.target_path == "translation") out.path = ChannelPath::Translation;
        else if (c.target_path == "scale") out.path = ChannelPath::Scale;
        else if (c.target_path == "rotation") {
            out.path = ChannelPath::Rotation;
            components = 4;
        } else {
            error = "unknown channel path \"" + c.target_path + "\"";
            return false;
        }
        const bool cubic = s.interpolation == "CUBICSPLINE";
        // Only STEP holds its value between keys; CUBICSPLINE and the rest are kept as linear
        // keys.
        out.step = s.interpolation == "STEP";
        std::vector<float> values;
        if (!accessors_.Floats(s.input, 1, out.times, error) || !accessors_.Floats(s.output, components, values, error))
            return false;
        const std::size_t stride = cubic ? 3 : 1;
        // Ten rotation keys need 10 * 1 * 4 = 40 floats, or 120 when cubic. The exact match keeps
        // the indexing below in range, and an empty channel is refused because Clips reads its
        // last time.
        if (out.times.empty() || values.size() != out.times.size() * stride * static_cast<std::size_t>(components)) {
            error = "a sampler's keys and values do not match";
            return false;
        }
        // Two keys at the same time are allowed; a negative or decreasing time is not.
        for (std::size_t k = 0; k < out.times.size(); ++k)
            if (out.times[k] < 0.0f || (k > 0 && out.times[k] < out.times[k - 1])) {
                error = "key times must not go back";
                return false;
            }
        for (std::size_t k = 0; k < out.times.size(); ++k) {
            // A cubic key holds in-tangent, value, out-tangent: the value is drawn as a linear key.
            const float* v = &values[(k * stride + (cubic ? 1 : 0)) * static_cast<std::size_t>(components)];
            // For a cubic vec3 channel, key 2 starts at (2 * 3 + 1) * 3 = 21. v[3] exists only for
            // rotations, so the other paths get 0 there.
            glm::vec4 value(v[0], v[1], v[2], components == 4 ? v[3] : 0.0f);
            // The same signs as in Mirror, so that keys match the mirrored rest pose. Scale keys
            // stay as they are.
            if (out.path == ChannelPath::Translation) value.x = -value.x;
            if (out.path == ChannelPath::Rotation) {
                value.y = -value.y;
                value.z = -value.z;
            }
            out.values.push_back(value);
        }
        out.node = c.target_node;
        return true;
    }

    const tinygltf::Model& gltf_;
    GltfAccessors accessors_;
    std::string path_;
};

}  // namespace

// The container check runs first, so tinygltf is never given a file that fails it.
GlbReader::Result GlbReader::Parse(const std::uint8_t* bytes, std::size_t size, const std::string& name) {
    if (const std::string fault = GlbContainer::Check(bytes, size); !fault.empty())
        return {nullptr, name + ": " + fault};
    tinygltf::TinyGLTF loader;
    // Must be set before loading, as tinygltf calls it for each picture while it parses.
    loader.SetImageLoader(&KeepPictureBytes, nullptr);
    tinygltf::Model gltf;
    std::string error, warning;
    // The cast loses nothing, because the check above has capped size at 64 MiB.
    if (!loader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes, static_cast<unsigned int>(size), "")) {
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        // Trailing line ends are cut so that the reason fits on one line, and a failure without
        // text gets a general one.
        return {nullptr, name + ": " + (error.empty() ? "not a valid glTF model" : error)};
    }
    auto model = std::make_shared<ModelData>();
    // The converter refers to gltf only during this call.
    if (!Converter(gltf, name).Run(*model, error)) return {nullptr, name + ": " + error};
    return {model, {}};
}

GlbReader::Result GlbReader::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, path + ": cannot be read"};
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0);
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (length < 0 || static_cast<std::size_t>(length) > GlbContainer::kMaxFileBytes)
        return {nullptr, path + ": the file is larger than 64 MiB"};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    in.read(reinterpret_cast<char*>(bytes.data()), length);
    // An empty file needs no case of its own: Parse refuses it by its size before reading a byte.
    return Parse(bytes.data(), bytes.size(), path);
}

}  // namespace uf
