/*
 * Plays named clips one at a time and supplies the pose to show as a PoseSample. Play and
 * PlayQueued turn a name into an index into clips; Advance moves the time on, fires the events
 * passed and, when a clip ends, starts the next queued one. Two indices carry the state: playing_
 * drops to -1 at the end of a clip while shown_ stays, which is what holds the last pose. The list
 * can shrink while an index is held, so Advance and CurrentPose check the index against its size
 * first.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/assets/ModelData.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(Animation, PoseDriver) {
    t.Field("clips", &Animation::clips);
    t.Field("playAutomatically", &Animation::playAutomatically);
    t.Method("Play", &Animation::Play);
    t.Method("PlayQueued", &Animation::PlayQueued);
    t.Method("Stop", &Animation::Stop);
}

// The first clip of that name wins when names repeat. A null operation makes a miss silent, for
// callers that only ask, such as IsPlaying and GetClip.
int Animation::Find(const std::string& clipName, const char* operation) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return static_cast<int>(i);
    if (operation)
        Debug::LogWarning(std::string("Animation.") + operation + ": no clip '" + clipName + "' on '" +
                          Engine::PathOf(gameObject()) + "'");
    return -1;
}

void Animation::Begin(int clip) {
    // Lengths are refreshed before each start because Advance ends a clip by its length.
    ResolveLengths();
    playing_ = shown_ = clip;
    time_ = 0.0f;
    speed_ = 1.0f;
    begun_ = true;
}

void Animation::Awake() {
    PoseDriver::Awake();
    ResolveLengths();
}

void Animation::Start() { ResolveLengths(); }

// A model clip's record takes the clip's own length, so GetClip(name)->length tells callers how
// long the motion lasts. Clips that cannot be found are logged once.
void Animation::ResolveLengths() {
    // Without a rig the lengths stay as they were set.
    if (!Rig()) return;
    for (AnimationClip& c : clips) {
        if (c.clip.empty()) continue;
        std::string error;
        if (const ModelClip* clip = FindModelClip(c.clip, error)) {
            if (clip->duration > 0.0f) c.length = clip->duration;
        } else if (std::find(reported_.begin(), reported_.end(), c.name) == reported_.end()) {
            // Remembered by name, since this runs again at every Begin and would repeat the error.
            reported_.push_back(c.name);
            Debug::LogError("Animation on '" + Engine::PathOf(gameObject()) + "': clip \"" + c.name + "\": " + error);
        }
    }
}

const ModelClip* Animation::ModelClipOf(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) return nullptr;
    const std::string& name = clips[static_cast<std::size_t>(index)].clip;
    if (name.empty()) return nullptr;
    std::string error;
    return FindModelClip(name, error);
}

void Animation::CheckFields(ReadContext& ctx) const {
    std::string error;
    const ModelData* model = SceneModel(error);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].clip.empty()) continue;
        // These scopes put the error at the clip's own place in the data, such as clips, 2, clip.
        PointerScope list(ctx, "clips"), index(ctx, i), field(ctx, "clip");
        if (!model)
            ctx.Error(error.empty()
                          ? "clip \"" + clips[i].clip +
                                "\" needs a model (a mesh renderer with a .glb mesh on this object or a child)"
                          : error);
        else if (!model->FindClip(clips[i].clip)) ctx.Error(model->path + " has no clip \"" + clips[i].clip + "\"");
    }
}

void Animation::Play(const std::string& clipName) {
    const int clip = Find(clipName, "Play");
    // An unknown name leaves the current clip and the queue untouched.
    if (clip < 0) return;
    queue_.clear();
    Begin(clip);
}

void Animation::PlayOver(const std::string& clipName, float seconds) {
    Play(clipName);
    if (playing_ < 0 || !(seconds > 0.0f)) return;
    const float length = clips[static_cast<std::size_t>(playing_)].length;
    // A clip of 2 seconds played over 0.5 runs at speed 4. This must follow Play, since Begin sets
    // the speed back to 1.
    if (length > 0.0f) speed_ = length / seconds;
}

void Animation::PlayQueued(const std::string& clipName) {
    const int clip = Find(clipName, "PlayQueued");
    if (clip < 0) return;
    if (isPlaying()) queue_.push_back(clip);
    else Begin(clip);
}

void Animation::Stop() {
    // Clearing shown_ as well is what lets go of the held pose; a clip that merely ends keeps it.
    playing_ = shown_ = -1;
    time_ = 0.0f;
    queue_.clear();
}

bool Animation::IsPlaying(const std::string& clipName) const {
    return playing_ >= 0 && playing_ == Find(clipName, nullptr);
}

const AnimationClip* Animation::GetClip(const std::string& clipName) const {
    const int clip = Find(clipName, nullptr);
    return clip >= 0 ? &clips[static_cast<std::size_t>(clip)] : nullptr;
}

std::string Animation::playingClip() const {
    if (playing_ < 0 || static_cast<std::size_t>(playing_) >= clips.size()) return {};
    return clips[static_cast<std::size_t>(playing_)].name;
}

void Animation::OnEnable() {
    if (playAutomatically && !clips.empty()) Play(clips.front().name);
}

void Animation::Advance(float dt) {
    if (playing_ < 0) return;
    if (static_cast<std::size_t>(playing_) >= clips.size()) return Stop();  // the list shrank under us
    const AnimationClip& clip = clips[static_cast<std::size_t>(playing_)];
    // Starting just below 0 puts an event at time 0 inside the first step.
    const float before = begun_ ? -1e-6f : time_;
    // Remembered because an event's handler may call Play or Stop and change playing_ during
    // FireBetween.
    const int playing = playing_;
    begun_ = false;
    time_ += dt * speed_;
    AnimationEvent::FireBetween(clip.events, before, clip.loop ? time_ : std::min(time_, clip.length), clip.length,
                                clip.loop, gameObject());
    if (playing_ != playing || time_ < before) return;  // an event played another clip
    if (clip.loop || time_ < clip.length) return;
    // Time past the end is dropped: a clip of 0.6 that reaches 0.61 holds at 0.6, and a queued
    // clip starts from 0. A looping clip never gets here, so clips queued behind it keep waiting.
    time_ = clip.length;
    playing_ = -1;
    if (!queue_.empty()) {
        const int next = queue_.front();
        queue_.pop_front();
        if (static_cast<std::size_t>(next) < clips.size()) Begin(next);
    }
}

PoseSample Animation::CurrentPose() const {
    if (shown_ < 0 || static_cast<std::size_t>(shown_) >= clips.size()) return {};
    const AnimationClip& clip = clips[static_cast<std::size_t>(shown_)];
    // The time of a looping clip is not wrapped in Advance, so the sample carries the length and
    // the loop flag along with it.
    PoseSample sample{&clip.pose, time_, clip.length, clip.loop};
    sample.clip = ModelClipOf(shown_);
    return sample;
}

}  // namespace uf
