/*
 * Awake gives every entry of audioDatas an AudioSource on this object, then starts the opening
 * clip through PlayAudioClip, the same way later requests are played. The sources must exist
 * before that, since an entry without one is skipped.
 */
#include "game/audio/MainMenuAudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

Ref<MainMenuAudioManager> MainMenuAudioManager::Instance;

UF_REGISTER(MainMenuAudioManager, Behaviour) {
    t.Field("MainMenuAudioClip", &MainMenuAudioManager::MainMenuAudioClip);
    t.Field("audioDatas", &MainMenuAudioManager::audioDatas);
    t.Static("Instance", &MainMenuAudioManager::Instance);
    t.Method("PlayAudioClip", &MainMenuAudioManager::PlayAudioClip);
    t.Method("DestroyAudioManager", &MainMenuAudioManager::DestroyAudioManager);
}

void MainMenuAudioManager::Awake() {
    if (!Instance) Instance = this;
    else Destroy(gameObject());  // the rest still runs on this object until the frame ends
    DontDestroyOnLoad(gameObject());
    for (AudioData& entry : audioDatas) {
        // One source per entry lets clips sound together, each with its own volume, pitch and
        // loop.
        auto* source = gameObject()->AddComponent<AudioSource>();
        source->playOnAwake = false;  // played by name only, never again on a re-enable
        source->volume = entry.Volume;
        source->clip = entry.AudioClip;
        entry.source = source;
    }
    if (MainMenuAudioClip.empty()) return;
    // Looping is set before the clip starts, on every entry of that name.
    for (AudioData& entry : audioDatas)
        if (entry.ClipName == MainMenuAudioClip) entry.source->loop = true;
    PlayAudioClip(MainMenuAudioClip);
}

void MainMenuAudioManager::PlayAudioClip(const std::string& ClipName) {
    for (AudioData& entry : audioDatas) {
        if (entry.ClipName != ClipName || !entry.source) continue;
        // Equal bounds, such as the default 1 and 1, give a fixed pitch.
        entry.source->pitch = Random::Range(entry.minPitch, entry.maxPitch);
        entry.source->Play();
    }
}

void MainMenuAudioManager::DestroyAudioManager() {
    // The object lives on until the frame ends, so the volume is cut now.
    for (AudioData& entry : audioDatas)
        if (entry.source) entry.source->volume = 0.0f;
    Destroy(gameObject());
}

}  // namespace uf
