#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

namespace uf {

// Plays sounds from its object: one main voice (Play) and any number of one-shots over it
// (PlayOneShot). The fields are read again at the end of every frame, so a change (from code or
// an event list) reaches what is playing within the frame. Voices run on real time; they stop
// when the source is disabled or its object deactivated, and are freed when it is destroyed.
class AudioSource : public Behaviour {
    UF_OBJECT(AudioSource)
public:
    ~AudioSource() override;

    std::string clip;            // a synthesized sound's name or a sound file (relative to the scene)
    float volume = 1.0f;         // 0..1
    bool mute = false;           // silent, but time goes on: a muted clip still ends on time
    bool loop = false;           // the main voice starts again at its end
    float pitch = 1.0f;          // speed; 2 = an octave up and half as long; <= 0 holds in silence
    bool playOnAwake = true;     // Play whenever the source is enabled
    float maxDistance = 500.0f;  // a 3D sound fades linearly to nothing here
    float spatialBlend = 0.0f;   // 0 = flat (no position), 1 = 3D; taken as 3D from 0.5 up

    // Shown in state dumps; read isPlaying() and time() in code.
    bool playingNow = false;
    float playbackTime = 0.0f;

    // Plays `clip` from the start (restarting it); one-shots go on.
    void Play();
    // Plays a clip once over whatever plays, at volume * volumeScale; the main voice goes on.
    void PlayOneShot(const std::string& clipName);
    void PlayOneShot(const std::string& clipName, float volumeScale);
    void PlayOneShot(std::shared_ptr<const AudioClip> sound, float volumeScale = 1.0f);
    // Stops the main voice and the one-shots.
    void Stop();
    // Holds every voice of the source where it is, silent, until UnPause (or Play, or Stop).
    void Pause();
    void UnPause();

    // True while any voice of the source sounds (paused voices do not), exactly to the sample.
    bool isPlaying() const;
    // The main voice's position in seconds (0 when it is not playing).
    float time() const;
    VoiceId MainVoice() const { return main_; }

    // A sound once at a point in the world, from no source (the scene's settings for 3D sound).
    static void PlayClipAtPoint(const std::string& clipName, const glm::vec3& position, float volume = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct OneShot {
        VoiceId id;
        float volumeScale;
    };

    bool CanPlay() const;
    const std::string& SoundFolder();
    void StartOneShot(std::shared_ptr<const AudioClip> sound, float volumeScale);
    VoiceParams ParamsFor(float volumeScale, bool looping) const;
    void SendToVoices(AudioMixer& mixer);
    void AfterMix(const AudioMixer& mixer);
    void Release();

    VoiceId main_ = kNoVoice;
    std::shared_ptr<const AudioClip> mainClip_;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    std::optional<std::string> soundFolder_;  // fixed on first use, so it survives scene loads
};

}  // namespace uf
