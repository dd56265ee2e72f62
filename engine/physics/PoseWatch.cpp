/*
 * Composes a transform's pose by walking up its parents, and spots later changes by comparing a
 * stored copy of each link on that walk. Take has to run before Check and with the same stop,
 * since Check replays the chain Take recorded. Both end just short of the stop, so a move of the
 * stop itself goes unnoticed.
 */
#include "engine/physics/PoseWatch.h"

#include <cmath>
#include <cstring>

#include "engine/core/Transform.h"

namespace uf {

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool Pose::IsFinite() const {
    return Finite(position) && Finite(scale) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
           std::isfinite(rotation.z) && std::isfinite(rotation.w);
}

bool ScalesDiffer(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = glm::abs(a - b);
    // Relative tolerance plus a tiny absolute one, per axis, so 2 and 2.00001 count as equal while
    // 2 and 2.0001 differ.
    const glm::vec3 m = glm::max(glm::abs(a), glm::abs(b)) * 1e-5f + 1e-7f;
    return d.x > m.x || d.y > m.y || d.z > m.z;
}

Pose RelativePose(const Transform* t, const Transform* stop) {
    Pose pose;
    // Each parent wraps what is below it: a child at x = 1 under a parent at x = 5 with scale 2
    // ends at 5 + 2 * 1 = 7.
    for (; t && t != stop; t = t->parent()) {
        // pose = local(t) * pose, keeping scale per axis as the engine's lossy scale does
        pose.position = t->localPosition() + t->localRotation() * (t->localScale() * pose.position);
        pose.rotation = t->localRotation() * pose.rotation;
        pose.scale = t->localScale() * pose.scale;
    }
    return pose;
}

PoseWatch::Local PoseWatch::Read(const Transform* t) { return {t->localPosition(), t->localRotation(), t->localScale()}; }

void PoseWatch::Take(const Transform* t, const Transform* stop) {
    count_ = 0;
    rest_.clear();
    if (t && t != stop) t->MarkSeen();  // the next move is heard
    for (; t && t != stop; t = t->parent()) {
        const Link link{t, Read(t)};
        if (count_++ == 0) first_ = link;
        else rest_.push_back(link);
    }
}

PoseWatch::Change PoseWatch::Check(const Transform* t, const Transform* stop) const {
    bool moved = false;
    for (int i = 0; i < count_; ++i) {
        const Link& link = i == 0 ? first_ : rest_[static_cast<std::size_t>(i - 1)];
        if (t != link.transform) return Change::Reparented;  // also catches a chain grown shorter
        // The walk goes on after a move, because a changed parent further up outranks it.
        if (!Same(t, link.local)) moved = true;
        t = t->parent();
    }
    // A chain that grew longer ends here, with links left before the stop.
    if (t != stop) return Change::Reparented;
    return moved ? Change::Moved : Change::None;
}

}  // namespace uf
