/*
 * Reads, flips and applies the stored sound switches through PlayerPrefs. Nothing is cached, so
 * each call sees the current value.
 */
#include "game/audio/SoundSwitch.h"

#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/ProgressKeys.h"

namespace uf {

// A stored 2 counts as off here but as on in EffectsPlay.
bool SoundSwitch::IsOn(const std::string& key) { return PlayerPrefs::GetInt(key, 1) == 1; }

bool SoundSwitch::EffectsPlay() { return PlayerPrefs::GetInt(ProgressKeys::SoundFXTick, 1) != 0; }

void SoundSwitch::Flip(const std::string& key) {
    const int value = PlayerPrefs::GetInt(key, 1);
    if (value != 0 && value != 1) return;
    PlayerPrefs::SetInt(key, value == 1 ? 0 : 1);
    PlayerPrefs::Save();
}

}  // namespace uf

namespace uf {

void SoundSwitch::ApplyToPointSounds(bool effectsOn) {
    // Without an audio system the call does nothing, and the request is not kept for later.
    if (AudioSystem* system = AudioSystem::Find()) system->SetPointSoundsMuted(!effectsOn);
}

}  // namespace uf
