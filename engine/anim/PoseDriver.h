#pragma once
#include <string>
#include <vector>

#include "engine/anim/PoseTrack.h"
#include "engine/assets/ModelClip.h"
#include "engine/core/Behaviour.h"

namespace uf {

class SkinnedMesh;
struct ModelData;

// What a driver shows now: a pose and its clock, or a model clip (then `pose` does not count),
// perhaps fading in over the clip it took over from.
struct PoseSample {
    const Pose* pose = nullptr;
    float time = 0.0f;
    float length = 0.0f;
    bool loop = false;
    const ModelClip* clip = nullptr;
    const ModelClip* fromClip = nullptr;
    float fromTime = 0.0f;
    bool fromLoop = false;
    float fade = 1.0f;  // how much of `clip` shows over `fromClip`, 0..1
};

// The common part of the animator and the clip player: both join the animation system for the
// life of the component, advance while live, and show the pose of what they play on their
// object or on the pose's named child, or a model clip on the bones of the skinned model drawn
// by the object or one of its children. A switched-off driver leaves the bones where they are,
// so that something else (a ragdoll's bodies) can move them.
class PoseDriver : public Behaviour {
    UF_OBJECT(PoseDriver)
public:
    void Awake() override;
    void OnDestroy() override;

    // The animation system's calls, once a frame each.
    virtual void Advance(float dt) = 0;  // only while live; dt is game time
    void ShowPose();                     // every frame, also while disabled: the pose holds
    void TakeOffPose() { track_.Restore(); }

    // The skinned model this driver's clips play on: the first skinned mesh (mesh renderer) of the
    // object or its descendants that draws a model with bones; null when there is none.
    const SkinnedMesh* Rig() const;
    // A model clip of the rig's model by name; null (with `error` set) when there is none.
    const ModelClip* FindModelClip(const std::string& name, std::string& error) const;
    // Where in a clip `time` seconds fall: round and round for a looping clip, else held at its end.
    static float ClipTime(const ModelClip& clip, float time, bool loop);

protected:
    virtual PoseSample CurrentPose() const = 0;
    // For CheckFields: the model a scene gives this driver (of the first mesh renderer of the
    // object or its descendants whose mesh is a model), loaded; null when none, with `error` set
    // when the model cannot be read.
    const ModelData* SceneModel(std::string& error) const;

private:
    Transform* PoseTarget(const std::string& path);
    void ShowClip(const PoseSample& sample);

    PoseTrack track_;
    std::string targetPath_;
    Ref<Transform> target_;
    bool targetMissing_ = false;
    mutable Ref<Component> rigHolder_;  // the component behind rig_, to notice its end
    mutable const SkinnedMesh* rig_ = nullptr;
    std::vector<NodePose> poses_, fromPoses_;
};

}  // namespace uf
