#include "engine/assets/ModelClip.h"

#include <algorithm>

namespace uf {

namespace {

// Rotations are blended straight and normalised rather than along the sphere: between close keys
// the two look the same, and this needs nothing but arithmetic and a square root, so every
// platform (the desktop and the browser) turns the bones to exactly the same bits.
glm::quat Nlerp(const glm::quat& a, glm::quat b, float s) {
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - s) + b * s);
}

}  // namespace

NodePose NodePose::Blend(const NodePose& a, const NodePose& b, float weight) {
    NodePose out;
    out.translation = glm::mix(a.translation, b.translation, weight);
    out.scale = glm::mix(a.scale, b.scale, weight);
    out.rotation = Nlerp(a.rotation, b.rotation, weight);
    return out;
}

namespace {

glm::quat AsQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

void Write(NodePose& pose, ChannelPath path, const glm::vec4& value) {
    switch (path) {
        case ChannelPath::Translation: pose.translation = glm::vec3(value); break;
        case ChannelPath::Scale: pose.scale = glm::vec3(value); break;
        case ChannelPath::Rotation: pose.rotation = glm::normalize(AsQuat(value)); break;
    }
}

}  // namespace

void ModelClip::Sample(float time, std::vector<NodePose>& poses) const {
    for (const ModelChannel& c : channels) {
        if (c.node < 0 || static_cast<std::size_t>(c.node) >= poses.size() || c.times.empty()) continue;
        NodePose& pose = poses[static_cast<std::size_t>(c.node)];
        const auto after = std::upper_bound(c.times.begin(), c.times.end(), time);
        if (after == c.times.begin()) {
            Write(pose, c.path, c.values.front());
            continue;
        }
        if (after == c.times.end()) {
            Write(pose, c.path, c.values.back());
            continue;
        }
        const std::size_t i = static_cast<std::size_t>(after - c.times.begin()) - 1;
        const float span = c.times[i + 1] - c.times[i];
        const float s = c.step || span <= 0.0f ? 0.0f : (time - c.times[i]) / span;
        if (c.path != ChannelPath::Rotation) {
            Write(pose, c.path, glm::mix(c.values[i], c.values[i + 1], s));
            continue;
        }
        pose.rotation = Nlerp(AsQuat(c.values[i]), AsQuat(c.values[i + 1]), s);
    }
}

}  // namespace uf
