/*
 * Plays a source's main voice and its one-shots through the mixer, which the source holds only as
 * voice ids. Starting a sound looks the clip up, turns the current fields into VoiceParams and
 * keeps the id that comes back. At frame end the AudioSystem calls SendToVoices to hand over the
 * fields, moves the output on, then calls AfterMix to drop ended voices and refresh the shown
 * state. The system keeps a plain pointer to an attached source, so Release has to run before the
 * source goes away.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(AudioSource, Behaviour) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("mute", &AudioSource::mute);
    t.Field("loop", &AudioSource::loop);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("maxDistance", &AudioSource::maxDistance);
    t.Field("spatialBlend", &AudioSource::spatialBlend);
    // These two bind plain fields, not the live queries, so their values are as fresh as the last
    // AfterMix.
    t.ReadOnly("isPlaying", &AudioSource::playingNow);
    t.ReadOnly("time", &AudioSource::playbackTime);
    t.Method("Play", &AudioSource::Play);
    t.Method("PlayOneShot", static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::PlayOneShot));
    t.Method("Stop", &AudioSource::Stop);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() { Release(); }

// The result is dropped on purpose: the call only fixes the folder while the object is still in
// the scene it woke in.
void AudioSource::Awake() { SoundFolder(); }

void AudioSource::OnEnable() {
    if (AudioSystem* system = AudioSystem::Find()) system->AttachSource(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Release(); }

void AudioSource::OnDestroy() { Release(); }

// Runs from OnDisable, OnDestroy and the destructor, so it must bear repeating: a second Stop has
// no voices left to end, and detaching an absent source changes nothing.
void AudioSource::Release() {
    AudioSystem* system = AudioSystem::Find();
    if (!system) return;
    Stop();
    system->DetachSource(this);
}

bool AudioSource::CanPlay() const { return enabled() && gameObject() && gameObject()->activeInHierarchy(); }

const std::string& AudioSource::SoundFolder() {
    if (!soundFolder_) soundFolder_ = AudioSystem::SoundFolderOf(gameObject());
    return *soundFolder_;
}

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::Find();
    if (!system) return;
    if (!CanPlay()) {
        Debug::LogWarning("Can not play a disabled audio source (" + Engine::PathOf(this) + ")");
        return;
    }
    AudioMixer& mixer = system->Mixer();
    // Only the main voice is cut. Clearing main_ at once means that a clip that cannot be found
    // leaves the source with no main voice instead of a stale id.
    mixer.Stop(main_);
    main_ = kNoVoice;
    mainClip_ = system->Clips().Find(clip, SoundFolder());
    // Must come before ParamsFor, which gives pitch 0 while paused_ is set and would start the new
    // voice held. One-shots held by the same pause move on again at the next SendToVoices.
    paused_ = false;
    if (mainClip_) {
        system->AttachSource(this);  // Play may come before this source's own OnEnable
        main_ = mixer.Play(mainClip_, ParamsFor(1.0f, loop));
    }
    AfterMix(mixer);
}

void AudioSource::PlayOneShot(const std::string& clipName) { PlayOneShot(clipName, 1.0f); }

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    AudioSystem* system = AudioSystem::Find();
    if (!system) return;
    if (!CanPlay()) {
        Debug::LogWarning("Can not play a disabled audio source (" + Engine::PathOf(this) + ")");
        return;
    }
    if (auto sound = system->Clips().Find(clipName, SoundFolder())) StartOneShot(std::move(sound), volumeScale);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> sound, float volumeScale) {
    if (!sound) {
        Debug::LogError("PlayOneShot was called with no clip (" + Engine::PathOf(this) + ")");
        return;
    }
    if (!CanPlay()) {
        Debug::LogWarning("Can not play a disabled audio source (" + Engine::PathOf(this) + ")");
        return;
    }
    StartOneShot(std::move(sound), volumeScale);
}

// The shared end of the PlayOneShot overloads; callers have checked CanPlay, which ParamsFor
// relies on when it reads the transform. A one-shot started during a pause gets pitch 0 and waits
// for UnPause with the others.
void AudioSource::StartOneShot(std::shared_ptr<const AudioClip> sound, float volumeScale) {
    AudioSystem* system = AudioSystem::Find();
    if (!system) return;
    const VoiceId id = system->Mixer().PlayOneShot(std::move(sound), ParamsFor(volumeScale, false));
    if (id == kNoVoice) return;
    system->AttachSource(this);
    // The scale is kept because the volume is sent anew each frame: at volume 0.5 and scale 0.4
    // the voice gets 0.2, and raising volume to 1 makes it 0.4.
    oneShots_.push_back({id, volumeScale});
    AfterMix(system->Mixer());
}

void AudioSource::Stop() {
    paused_ = false;
    AudioSystem* system = AudioSystem::Find();
    if (!system) return;
    AudioMixer& mixer = system->Mixer();
    mixer.Stop(main_);
    for (const OneShot& shot : oneShots_) mixer.Stop(shot.id);
    AfterMix(mixer);
}

void AudioSource::Pause() {
    // isPlaying() is false when already paused or silent, so paused_ is not set on a source with
    // nothing to hold.
    if (!isPlaying()) return;
    paused_ = true;
    if (AudioSystem* system = AudioSystem::Find()) SendToVoices(system->Mixer());
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioSystem* system = AudioSystem::Find()) {
        SendToVoices(system->Mixer());
        AfterMix(system->Mixer());
    }
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = AudioSystem::Find();
    if (!system || paused_) return false;
    const AudioMixer& mixer = system->Mixer();
    return mixer.IsPlaying(main_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return mixer.IsPlaying(s.id); });
}

float AudioSource::time() const {
    AudioSystem* system = AudioSystem::Find();
    if (!system || !mainClip_) return 0.0f;
    // The position is in the clip's own frames: frame 24000 of a 48000 Hz clip is 0.5 s.
    const std::optional<double> frame = system->Mixer().PlaybackFrame(main_);
    return frame ? float(*frame / mainClip_->SampleRate()) : 0.0f;
}

void AudioSource::PlayClipAtPoint(const std::string& clipName, const glm::vec3& position, float volume) {
    if (AudioSystem* system = AudioSystem::Find()) system->PlayAtPoint(clipName, position, volume);
}

VoiceParams AudioSource::ParamsFor(float volumeScale, bool looping) const {
    VoiceParams p;
    // Only the field is clamped, not the scale: volume 1.5 with scale 2 gives 2.0.
    p.volume = std::clamp(volume, 0.0f, 1.0f) * volumeScale;
    p.mute = mute;
    p.loop = looping;
    // Pausing is nothing but pitch 0, so the pitch field keeps its value for UnPause.
    p.pitch = paused_ ? 0.0f : pitch;
    if (spatialBlend >= 0.5f) {
        p.position = transform()->position();
        p.maxDistance = maxDistance;
    }
    return p;
}

void AudioSource::SendToVoices(AudioMixer& mixer) {
    if (!CanPlay()) {  // switched off in a way that did not reach OnDisable (before its OnEnable)
        // Stop and not Release: OnFrameEnd is walking sources_ here, and detaching would change
        // that list under the loop.
        Stop();
        return;
    }
    // Most sources of a level are silent most of the time: nothing to hand over.
    if (main_ != kNoVoice) mixer.SetParams(main_, ParamsFor(1.0f, loop));
    for (const OneShot& shot : oneShots_) mixer.SetParams(shot.id, ParamsFor(shot.volumeScale, false));
}

void AudioSource::AfterMix(const AudioMixer& mixer) {
    if (main_ == kNoVoice && oneShots_.empty()) {  // silent: what the full look-up below would find
        mainClip_.reset();
        playingNow = false;
        playbackTime = 0.0f;
        return;
    }
    // Asks the mixer about each voice, because the source's own isPlaying() is false during a
    // pause and would throw away held voices.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.IsPlaying(s.id); });
    if (!mixer.IsPlaying(main_)) {
        main_ = kNoVoice;
        mainClip_.reset();
    }
    // Comes after the clean-up, since both calls read main_, mainClip_ and oneShots_.
    playingNow = isPlaying();
    playbackTime = time();
}

}  // namespace uf
