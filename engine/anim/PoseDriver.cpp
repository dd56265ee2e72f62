#include "engine/anim/PoseDriver.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(PoseDriver, Behaviour) {}

void PoseDriver::Awake() { AnimationSystem::Get().Join(this); }

void PoseDriver::OnDestroy() {
    track_.Restore();
    AnimationSystem::Get().Leave(this);
}

void PoseDriver::ShowPose() {
    const PoseSample sample = CurrentPose();
    if (!sample.pose || sample.pose->type == PoseKind::None) return track_.Restore();
    track_.Apply(PoseTarget(sample.pose->target), sample.pose->Evaluate(sample.time, sample.length, sample.loop));
}

Transform* PoseDriver::PoseTarget(const std::string& path) {
    if (path.empty()) return transform();
    if (path != targetPath_) {
        targetPath_ = path;
        target_ = transform()->Find(path);
        targetMissing_ = false;
    }
    if (!target_ && !targetMissing_) {
        targetMissing_ = true;  // once per path, not every frame
        Debug::LogError(GetTypeInfo().name + " on '" + name() + "': no child \"" + path + "\" to pose");
    }
    return target_.get();
}

}  // namespace uf
