#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace uf {

// Where one node of a model stands relative to its parent.
struct NodePose {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    // Between two poses: position, scale and rotation straight (the rotation normalised, the short way round).
    static NodePose Blend(const NodePose& a, const NodePose& b, float weight);
};

enum class ChannelPath { Translation, Rotation, Scale };

// One animated value of one node: keys at increasing times, linear or stepped between them.
struct ModelChannel {
    int node = -1;
    ChannelPath path = ChannelPath::Translation;
    bool step = false;
    std::vector<float> times;
    std::vector<glm::vec4> values;  // xyz for translation and scale; a quaternion (x, y, z, w) for rotation
};

// A named animation of a model (walk, run, attack1, death...): what its channels say at a
// moment. Before the first key a channel holds its first value, after the last its last.
struct ModelClip {
    std::string name;
    float duration = 0.0f;  // seconds: the last key of any channel
    std::vector<ModelChannel> channels;

    // Writes the value of every channel at `time` into `poses` (by node index; nodes the clip
    // does not move keep what they hold).
    void Sample(float time, std::vector<NodePose>& poses) const;
};

}  // namespace uf
