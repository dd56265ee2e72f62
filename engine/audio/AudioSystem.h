#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/EngineSystem.h"

namespace uf {

class AudioListener;
class AudioSource;
class GameObject;
class Scene;

// The sound server under the scene: owns the mixer, the clip library and where the mix goes.
// At the end of every frame it places the mixer's listener at the audio listener, hands each
// source's current settings to its voices and moves the output on by the frame's real length.
// Sound runs on real time, like a device would: a time scale of 0 does not pause it.
//
// The output starts as the null output, so headless runs still move every voice on in real
// sample time (sounds end when they would have ended on a speaker).
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The running engine's, or null when no engine runs (every engine system is reached this way).
    static AudioSystem* Find();

    AudioMixer& Mixer() { return mixer_; }
    const AudioMixer& Mixer() const { return mixer_; }
    AudioClipLibrary& Clips() { return clips_; }

    // Outputs. A failed switch keeps the current output and sets OutputError().
    void UseNullOutput();
    // Records the mix to a stereo 16-bit WAV file from now on.
    bool UseWavOutput(const std::string& path);
    // Plays the mix on the default sound device.
    bool UseDeviceOutput();
    // Finishes the current output (a WAV file gets its final header) and goes back to the null
    // output; false, with OutputError(), when the file could not be written completely.
    bool CloseOutput();
    const std::string& OutputError() const { return outputError_; }

    // The listener the mix is heard from: the first enabled one; nullptr for none (then the mix
    // is heard from where the last one was, the origin at first).
    AudioListener* Listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

    // A sound at a point in the world with no source: plays once, ends on its own, and is cut
    // by the next scene load (like the scene's own sounds). kNoVoice when the clip is unusable.
    VoiceId PlayAtPoint(const std::string& clipName, const glm::vec3& position, float volume);
    // Mutes the sounds played at a point (those playing and those to come), which belong to no
    // source a game's sound switch could reach; kept across scene loads until set again.
    void SetPointSoundsMuted(bool muted);
    bool PointSoundsMuted() const { return pointSoundsMuted_; }

    // The folder relative sound file names of this object's sources are read from: its scene
    // file's folder (the active scene's for objects kept across loads).
    static std::string SoundFolderOf(const GameObject* go);

    void OnFrameEnd(float realDt) override;
    void OnSceneLoaded() override;

private:
    friend class AudioSource;
    friend class AudioListener;
    void AttachSource(AudioSource* source);
    void DetachSource(AudioSource* source);
    void AttachListener(AudioListener* listener);
    void DetachListener(AudioListener* listener);
    void PlaceListener();
    bool Replace(std::unique_ptr<AudioOutput> output);

    struct PointVoice {
        VoiceId id;
        const Scene* scene;  // the scene it was played in; compared, never read
    };

    AudioMixer mixer_;  // before the output, which refers to it
    AudioClipLibrary clips_;
    std::unique_ptr<AudioOutput> output_;
    std::string outputError_;
    double lastRealTime_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<PointVoice> pointVoices_;
    bool pointSoundsMuted_ = false;
};

}  // namespace uf
