/*
 * Shows the pose or model clip that CurrentPose reports. ShowPose either offsets a transform
 * through track_ or samples a clip onto the skeleton found by Rig, and takes the offset off when
 * it turns to a clip or to no pose. Awake joins the animation system and OnDestroy leaves it. Rig
 * and PoseTarget keep what they found for later frames.
 */
#include "engine/anim/PoseDriver.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/assets/ModelLibrary.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(PoseDriver, Behaviour) {}

void PoseDriver::Awake() { AnimationSystem::Find()->Join(this); }

void PoseDriver::OnDestroy() {
    track_.Restore();
    AnimationSystem::Find()->Leave(this);
}

void PoseDriver::ShowPose() {
    const PoseSample sample = CurrentPose();
    if (sample.clip) {
        // The offset comes off even when the driver is disabled; only showing the clip needs it
        // enabled.
        track_.Restore();
        if (isActiveAndEnabled()) ShowClip(sample);
        return;
    }
    if (!sample.pose || sample.pose->type == PoseKind::None) return track_.Restore();
    track_.Apply(PoseTarget(sample.pose->target), sample.pose->Evaluate(sample.time, sample.length, sample.loop));
}

const SkinnedMesh* PoseDriver::Rig() const {
    // rigHolder_ refers to the same object as a Component and must be tested before rig_ is used.
    // A rig left without a model is searched for again.
    if (rigHolder_ && rig_->skeleton().model()) return rig_;
    for (SkinnedMesh* r : GetComponentsInChildren<SkinnedMesh>(true))
        if (r->skeleton().model()) {
            rig_ = r;
            rigHolder_ = dynamic_cast<Component*>(r);
            return r;
        }
    return nullptr;
}

const ModelClip* PoseDriver::FindModelClip(const std::string& name, std::string& error) const {
    const SkinnedMesh* rig = Rig();
    if (!rig) {
        error =
            "no skinned model on '" + Engine::PathOf(gameObject()) + "' or its children to play clip \"" + name + "\"";
        return nullptr;
    }
    const ModelData& model = *rig->skeleton().model();
    if (const ModelClip* clip = model.FindClip(name)) return clip;
    error = model.path + " has no clip \"" + name + "\"";
    return nullptr;
}

float PoseDriver::ClipTime(const ModelClip& clip, float time, bool loop) {
    if (!(clip.duration > 0.0f)) return 0.0f;
    // For a 2 second clip, time 5 gives 1 here and 2 without loop.
    if (loop) return std::fmod(std::max(time, 0.0f), clip.duration);
    return std::clamp(time, 0.0f, clip.duration);
}

void PoseDriver::ShowClip(const PoseSample& s) {
    const SkinnedMesh* rig = Rig();
    if (!rig) return;
    const Skeleton& skeleton = rig->skeleton();
    // Both clips start from fresh rest poses, so nothing of the last frame's blend carries over.
    // Both lists come from one skeleton, so index i is the same node in each.
    poses_ = skeleton.RestPoses();
    s.clip->Sample(ClipTime(*s.clip, s.time, s.loop), poses_);
    if (s.fromClip && s.fade < 1.0f) {
        fromPoses_ = skeleton.RestPoses();
        s.fromClip->Sample(ClipTime(*s.fromClip, s.fromTime, s.fromLoop), fromPoses_);
        const float w = std::clamp(s.fade, 0.0f, 1.0f);
        for (std::size_t i = 0; i < poses_.size(); ++i) poses_[i] = NodePose::Blend(fromPoses_[i], poses_[i], w);
    }
    skeleton.Apply(poses_);
}

const ModelData* PoseDriver::SceneModel(std::string& error) const {
    for (const SkinnedMesh* r : GetComponentsInChildren<SkinnedMesh>(true)) {
        // Goes by the mesh name, not by the skeleton's model as Rig does. The first model path
        // decides; with none, null is returned and error is left as it was.
        if (!ModelLibrary::IsModelPath(r->MeshName())) continue;
        std::string file, name;
        ModelLibrary::Split(r->MeshName(), file, name);
        return ModelLibrary::Instance().Load(file, r->SceneFolder(), error).get();
    }
    return nullptr;
}

Transform* PoseDriver::PoseTarget(const std::string& path) {
    if (path.empty()) return transform();
    // Find runs only when the path changes, which also allows a new message for the new path.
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
