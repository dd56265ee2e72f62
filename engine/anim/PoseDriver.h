#pragma once
#include <string>

#include "engine/anim/PoseTrack.h"
#include "engine/core/Behaviour.h"

namespace uf {

// What a driver shows now: a pose and its clock.
struct PoseSample {
    const Pose* pose = nullptr;
    float time = 0.0f;
    float length = 0.0f;
    bool loop = false;
};

// The common part of the animator and the clip player: both join the animation system for the
// life of the component, advance while live, and show the pose of what they play on their
// object or on the pose's named child.
class PoseDriver : public Behaviour {
    UF_OBJECT(PoseDriver)
public:
    void Awake() override;
    void OnDestroy() override;

    // The animation system's calls, once a frame each.
    virtual void Advance(float dt) = 0;  // only while live; dt is game time
    void ShowPose();                     // every frame, also while disabled: the pose holds
    void TakeOffPose() { track_.Restore(); }

protected:
    virtual PoseSample CurrentPose() const = 0;

private:
    Transform* PoseTarget(const std::string& path);

    PoseTrack track_;
    std::string targetPath_;
    Ref<Transform> target_;
    bool targetMissing_ = false;
};

}  // namespace uf
