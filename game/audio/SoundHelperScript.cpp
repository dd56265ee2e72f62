/*
 * Plays a scene's one-off effects and applies the sound switches to the scene's audio sources. The
 * Play methods differ only in their clip and share PlayEffect, which checks the switch each time.
 * SetSoundUI, run at Start and callable by name, first deals with effects across the scene and
 * then with the music, and that order matters.
 */
#include "game/audio/SoundHelperScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/Required.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio/SoundSwitch.h"
#include "game/progress/ProgressKeys.h"

namespace uf {

UF_REGISTER(SoundHelperScript, Behaviour) {
    t.Field("AS", &SoundHelperScript::AS);
    t.Field("Scream", &SoundHelperScript::Scream);
    t.Field("JumpScare", &SoundHelperScript::JumpScare);
    t.Field("ZombieEatingFlesh", &SoundHelperScript::ZombieEatingFlesh);
    t.Field("DogBark", &SoundHelperScript::DogBark);
    t.Field("SoldierWalk", &SoundHelperScript::SoldierWalk);
    t.Field("GunLoad", &SoundHelperScript::GunLoad);
    t.Field("HeadShot", &SoundHelperScript::HeadShot);
    t.Field("BGSound", &SoundHelperScript::BGSound);
    t.ReadOnly("sources", &SoundHelperScript::sources);
    t.Method("PlayHeadShot", &SoundHelperScript::PlayHeadShot);
    t.Method("PlaySoldierWalk", &SoundHelperScript::PlaySoldierWalk);
    t.Method("PlayGunLoad", &SoundHelperScript::PlayGunLoad);
    t.Method("PlayDogBark", &SoundHelperScript::PlayDogBark);
    t.Method("PlayScream", &SoundHelperScript::PlayScream);
    t.Method("PlayJumpScare", &SoundHelperScript::PlayJumpScare);
    t.Method("PlayZombieEatingFlesh", &SoundHelperScript::PlayZombieEatingFlesh);
    t.Method("SetSoundUI", &SoundHelperScript::SetSoundUI);
}

void SoundHelperScript::Start() { SetSoundUI(); }

void SoundHelperScript::PlayHeadShot() { PlayEffect(HeadShot); }
void SoundHelperScript::PlaySoldierWalk() { PlayEffect(SoldierWalk); }
void SoundHelperScript::PlayGunLoad() { PlayEffect(GunLoad); }
void SoundHelperScript::PlayDogBark() { PlayEffect(DogBark); }
void SoundHelperScript::PlayScream() { PlayEffect(Scream); }
void SoundHelperScript::PlayJumpScare() { PlayEffect(JumpScare); }
void SoundHelperScript::PlayZombieEatingFlesh() { PlayEffect(ZombieEatingFlesh); }

void SoundHelperScript::PlayEffect(const std::string& clip) {
    // With effects off this returns before AS is needed.
    if (!SoundSwitch::EffectsPlay()) return;
    if (AudioSource* source = Required(AS, *this, "AS")) source->PlayOneShot(clip);
}

void SoundHelperScript::SetSoundUI() {
    const bool effectsOn = SoundSwitch::IsOn(ProgressKeys::SoundFXTick);
    SoundSwitch::ApplyToPointSounds(effectsOn);
    if (!effectsOn) {
        // Emptied first, so calling this again does not list a source twice.
        sources.clear();
        for (AudioSource* source : FindObjectsOfType<AudioSource>(true)) {  // enemies not yet woken too
            source->volume = 0.0f;
            // Muted as well as turned down, so a source whose volume is raised later stays silent.
            source->mute = true;
            sources.emplace_back(source);
        }
    }
    // The music comes after the sweep above, which may have silenced its source along with the
    // others. The other way round, turning effects off would take the music with them.
    GameObject* music = Required(BGSound, *this, "BGSound");
    AudioSource* source =
        music ? Required(music->GetComponent<AudioSource>(), *this, "BGSound's AudioSource") : nullptr;
    if (!source) return;
    // With effects off and music on, the sweep leaves the music at volume 0 and muted; both are
    // undone here, giving volume 1 and no mute.
    if (SoundSwitch::IsOn(ProgressKeys::BGTick)) {
        source->volume = 1.0f;
        source->mute = false;
    } else {
        // Volume 0 is enough for silence, so mute keeps whatever state it had.
        source->volume = 0.0f;
    }
}

}  // namespace uf
