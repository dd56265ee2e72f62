/*
 * Drives all sound once per frame and decides where the mix goes. OnFrameEnd places the listener,
 * lets each attached source send its settings, advances the output by the real time passed, and
 * then lets the sources clear out what ended. Sounds played at a point have no source, so the
 * system tracks their voices itself and cuts them on a scene load. Switching outputs goes through
 * Replace, which finishes the old output before letting it go.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace uf {

UF_ENGINE_SYSTEM(AudioSystem, 500);

namespace {

// "levels/town/main.scene" gives "levels/town"; no scene, or one without a path, gives an empty
// folder.
std::string FolderOf(const Scene* scene) {
    if (!scene || scene->path.empty()) return "";
    return std::filesystem::path(scene->path).parent_path().string();
}

// Finishing a WAV file can fail (a full disk); other outputs always finish.
bool Finish(AudioOutput& output, std::string& error) {
    auto* wav = dynamic_cast<WavFileOutput*>(&output);
    if (!wav || wav->Close()) return true;
    error = wav->Error();
    return false;
}

}  // namespace

AudioSystem::AudioSystem()
    : output_(std::make_unique<NullAudioOutput>(mixer_)), lastRealTime_(Time::realtimeAsDouble()) {}

AudioSystem::~AudioSystem() {
    std::string ignored;  // the engine is going away; a caller who cares uses CloseOutput first
    Finish(*output_, ignored);
}

AudioSystem* AudioSystem::Find() { return Engine::HasCurrent() ? Engine::Current().System<AudioSystem>() : nullptr; }

// The new output is put in place even when the old one could not be finished; the return value
// speaks only of the old one.
bool AudioSystem::Replace(std::unique_ptr<AudioOutput> output) {
    std::string error;
    const bool finished = Finish(*output_, error);
    output_ = std::move(output);
    if (!finished) {
        outputError_ = error;
        Debug::LogError("the sound file being recorded is incomplete: " + error);
    }
    return finished;
}

void AudioSystem::UseNullOutput() { Replace(std::make_unique<NullAudioOutput>(mixer_)); }

bool AudioSystem::UseWavOutput(const std::string& path) {
    auto wav = std::make_unique<WavFileOutput>(mixer_);
    // Opened before Replace, so a failure leaves the current output running.
    if (!wav->Open(path)) {
        outputError_ = wav->Error();
        return false;
    }
    // Cleared before Replace, not after: if the previous recording turns out incomplete, its error
    // stays readable although this switch returns true.
    outputError_.clear();
    Replace(std::move(wav));
    return true;
}

bool AudioSystem::UseDeviceOutput() {
    auto device = std::make_unique<SdlAudioOutput>(mixer_);
    if (!device->Open()) {
        outputError_ = device->Error();
        return false;
    }
    outputError_.clear();
    Replace(std::move(device));
    return true;
}

bool AudioSystem::CloseOutput() { return Replace(std::make_unique<NullAudioOutput>(mixer_)); }

VoiceId AudioSystem::PlayAtPoint(const std::string& clipName, const glm::vec3& position, float volume) {
    const Scene* scene = Engine::Current().ActiveScene();
    auto clip = clips_.Find(clipName, FolderOf(scene));
    VoiceParams params;
    params.volume = std::clamp(volume, 0.0f, 1.0f);
    params.position = position;
    // New sounds take the mute from here, while SetPointSoundsMuted reaches those already playing.
    params.mute = pointSoundsMuted_;
    const VoiceId id = mixer_.PlayOneShot(std::move(clip), params);
    if (id != kNoVoice) pointVoices_.push_back({id, scene});
    return id;
}

void AudioSystem::SetPointSoundsMuted(bool muted) {
    pointSoundsMuted_ = muted;
    for (const PointVoice& v : pointVoices_) mixer_.SetMute(v.id, muted);
}

// A static look-up that falls back to the active scene when the object has no scene or its scene
// has no folder.
std::string AudioSystem::SoundFolderOf(const GameObject* go) {
    std::string folder = go ? FolderOf(go->scene()) : "";
    if (folder.empty() && Engine::HasCurrent()) folder = FolderOf(Engine::Current().ActiveScene());
    return folder;
}

void AudioSystem::OnFrameEnd(float /*realDt*/) {
    // The engine's real clock is a double; the float frame length would drift by a sample
    // every few minutes of 1/60 s frames.
    const double now = Time::realtimeAsDouble();
    const double elapsed = now - lastRealTime_;
    // Each frame covers exactly the span since the last one: at 48 kHz, 1/60 s comes to 800
    // samples.
    lastRealTime_ = now;
    PlaceListener();
    // The settings go out before Update so that this frame's mix uses them, and AfterMix follows
    // it to see which voices ended. Neither loop may attach or detach a source, as that would
    // invalidate the iteration.
    for (AudioSource* source : sources_) source->SendToVoices(mixer_);
    output_->Update(elapsed);
    for (AudioSource* source : sources_) source->AfterMix(mixer_);
    std::erase_if(pointVoices_, [this](const PointVoice& v) { return !mixer_.IsPlaying(v.id); });
}

void AudioSystem::OnSceneLoaded() {
    const auto& loaded = Engine::Current().LoadedScenes();
    // The test also stops the voice it rejects. Scenes are matched by address alone, since the one
    // a voice was played in may be gone; a voice played with no active scene matches none and is
    // cut too.
    std::erase_if(pointVoices_, [&](const PointVoice& v) {
        const bool kept = std::any_of(loaded.begin(), loaded.end(), [&](const auto& s) { return s.get() == v.scene; });
        if (!kept) mixer_.Stop(v.id);
        return !kept;
    });
    // The last scene's own sounds go with it; over hours of level after level they would pile up.
    clips_.ReleaseUnused();
}

void AudioSystem::PlaceListener() {
    const AudioListener* listener = Listener();
    if (!listener) return;
    const Transform* t = listener->transform();
    mixer_.SetListener(t->position(), t->right());
}

void AudioSystem::AttachSource(AudioSource* source) {
    // Play and StartOneShot attach on each start, so repeats are normal; a double entry would be
    // served twice a frame.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::DetachSource(AudioSource* source) { std::erase(sources_, source); }

void AudioSystem::AttachListener(AudioListener* listener) {
    // Order matters: the earliest attached listener is the one heard, and when it detaches the
    // next takes over. Returning early for a known listener also avoids repeating the warning.
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    listeners_.push_back(listener);
    if (listeners_.size() > 1) {
        Debug::LogWarning("There are " + std::to_string(listeners_.size()) +
                          " audio listeners in the scene. Please ensure there is always exactly one audio "
                          "listener in the scene.");
    }
}

void AudioSystem::DetachListener(AudioListener* listener) { std::erase(listeners_, listener); }

}  // namespace uf
