#include "engine/anim/PoseTrack.h"

#include "engine/core/Transform.h"

namespace uf {

void PoseTrack::Apply(Transform* target, const PoseOffset& offset) {
    Restore();
    const bool still = offset.translation == glm::vec3(0.0f) && offset.rotation == glm::quat(1, 0, 0, 0);
    if (!target || still) return;
    if (target_.get() != target) target_ = target;  // a handle copy costs; most frames pose the same one
    restPosition_ = target->localPosition();
    restRotation_ = target->localRotation();
    // Turning about the pivot: the pivot's place in the parent stays where it was.
    const glm::vec3 pivot = target->localScale() * offset.pivot;
    const glm::vec3 pivotShift = pivot - offset.rotation * pivot;
    posedRotation_ = glm::normalize(restRotation_ * offset.rotation);
    posedPosition_ = restPosition_ + restRotation_ * (offset.translation + pivotShift);
    target->SetLocalPosition(posedPosition_);
    target->SetLocalRotation(posedRotation_);
    applied_ = true;
}

void PoseTrack::Restore() {
    if (!applied_) return;
    applied_ = false;
    Transform* target = target_.get();
    if (!target) return;
    if (target->localPosition() == posedPosition_) target->SetLocalPosition(restPosition_);
    if (target->localRotation() == posedRotation_) target->SetLocalRotation(restRotation_);
}

}  // namespace uf
