#include "engine/anim/Animation.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(Animation, PoseDriver) {
    t.Field("clips", &Animation::clips);
    t.Field("playAutomatically", &Animation::playAutomatically);
    t.Method("Play", &Animation::Play);
    t.Method("PlayQueued", &Animation::PlayQueued);
    t.Method("Stop", &Animation::Stop);
}

int Animation::Find(const std::string& clipName, const char* operation) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return static_cast<int>(i);
    if (operation)
        Debug::LogWarning(std::string("Animation.") + operation + ": no clip '" + clipName + "' on '" +
                          Engine::PathOf(gameObject()) + "'");
    return -1;
}

void Animation::Begin(int clip) {
    playing_ = shown_ = clip;
    time_ = 0.0f;
}

void Animation::Play(const std::string& clipName) {
    const int clip = Find(clipName, "Play");
    if (clip < 0) return;
    queue_.clear();
    Begin(clip);
}

void Animation::PlayQueued(const std::string& clipName) {
    const int clip = Find(clipName, "PlayQueued");
    if (clip < 0) return;
    if (isPlaying()) queue_.push_back(clip);
    else Begin(clip);
}

void Animation::Stop() {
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
    time_ += dt;
    if (clip.loop || time_ < clip.length) return;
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
    return {&clip.pose, time_, clip.length, clip.loop};
}

}  // namespace uf
