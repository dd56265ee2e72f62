#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseDriver.h"

namespace uf {

// A player of named clips, one at a time. A clip that does not loop stops at its end and its
// last pose holds until another clip plays or Stop is called.
class Animation final : public PoseDriver {
    UF_OBJECT(Animation)
public:
    std::vector<AnimationClip> clips;
    bool playAutomatically = false;  // the first clip from its start, whenever the player is switched on

    // Plays the clip now from its start, without a fade, dropping what was playing and queued.
    void Play(const std::string& clipName);
    // Plays the clip now from its start, sped up or slowed down to last `seconds` (a gun's reload
    // time); at its own speed when `seconds` is not above 0.
    void PlayOver(const std::string& clipName, float seconds);
    // Plays the clip once the current one (and those queued before) has ended; at once when
    // nothing plays.
    void PlayQueued(const std::string& clipName);
    // Ends playing and queueing; the object goes back to its rest pose.
    void Stop();
    bool IsPlaying(const std::string& clipName) const;
    bool isPlaying() const { return playing_ >= 0; }
    // The clip of that name, or null.
    const AnimationClip* GetClip(const std::string& clipName) const;
    // The playing clip's name, or empty.
    std::string playingClip() const;
    float time() const { return time_; }  // seconds into the playing clip
    float speed() const { return speed_; }  // clip seconds a second of game time

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Advance(float dt) override;
    // Clips naming model clips the object's model does not have refuse the scene.
    void CheckFields(ReadContext& ctx) const override;

protected:
    PoseSample CurrentPose() const override;

private:
    int Find(const std::string& clipName, const char* operation) const;
    void Begin(int clip);
    const ModelClip* ModelClipOf(int clip) const;
    void ResolveLengths();

    int playing_ = -1;  // clip index
    int shown_ = -1;    // the clip whose pose is on: the playing one, or the last one ended
    float time_ = 0.0f;
    float speed_ = 1.0f;
    std::deque<int> queue_;
    bool begun_ = false;                 // no step since the clip began: an event at 0 is still ahead
    std::vector<std::string> reported_;  // clips already logged as missing
};

}  // namespace uf
