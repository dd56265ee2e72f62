#pragma once
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Transform.h"

namespace uf {

// A position, rotation and (lossy) scale, relative to some ancestor or to the world.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    glm::vec3 Apply(const glm::vec3& local) const { return position + rotation * (scale * local); }
    bool IsFinite() const;
};

// Scales further apart than rounding: a collider's shape must be built anew.
bool ScalesDiffer(const glm::vec3& a, const glm::vec3& b);

// The pose of `t` in the space of its ancestor `stop` (null: the world), composed from the local
// values so it costs no matrix inverse.
Pose RelativePose(const Transform* t, const Transform* stop = nullptr);

// Remembers the local values of a transform and its ancestors up to `stop` and tells whether any of
// them changed since: a plain compare of a few floats per link. Physics asks it only about
// transforms it heard move (see MoveWatch); taking the values marks the transform seen.
class PoseWatch {
public:
    enum class Change { None, Moved, Reparented };
    struct Local {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };

    void Take(const Transform* t, const Transform* stop);
    Change Check(const Transform* t, const Transform* stop) const;

    // The first link, for a quick look without the rest of the chain.
    const Transform* first() const { return count_ > 0 ? first_.transform : nullptr; }
    const Local& firstLocal() const { return first_.local; }
    bool deep() const { return count_ > 1; }
    // Bitwise, so a NaN that stays put does not count as a move every time. Field by field
    // straight from the transform: a copy first would cost more than the compare.
    static bool Same(const Transform* t, const Local& local) {
        return std::memcmp(&t->localPosition(), &local.position, sizeof(glm::vec3)) == 0 &&
               std::memcmp(&t->localRotation(), &local.rotation, sizeof(glm::quat)) == 0 &&
               std::memcmp(&t->localScale(), &local.scale, sizeof(glm::vec3)) == 0;
    }

private:
    struct Link {
        const Transform* transform = nullptr;
        Local local{};
    };
    static Local Read(const Transform* t);

    int count_ = 0;  // links taken; the first lives inline since most chains are one object deep
    Link first_;
    std::vector<Link> rest_;
};

}  // namespace uf
