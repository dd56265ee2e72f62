/*
 * Keeps the menu's ticks, point sounds and music in step with two switches held by SoundSwitch. A
 * press flips one switch and then calls SetSoundUI, which reads the switches again and applies
 * them; Start makes the same call, so the menu opens showing their current state. The Play methods
 * share PlayEffect, which asks for the switch at each sound.
 */
#include "game/audio/MenuSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio/SoundSwitch.h"
#include "game/progress/ProgressKeys.h"

namespace uf {

UF_REGISTER(MenuSoundController, Behaviour) {
    t.Field("AS", &MenuSoundController::AS);
    t.Field("EmptyGunSound", &MenuSoundController::EmptyGunSound);
    t.Field("ButtonPressSoundLound", &MenuSoundController::ButtonPressSoundLound);
    t.Field("ShopSound", &MenuSoundController::ShopSound);
    t.Field("MapSound", &MenuSoundController::MapSound);
    t.Field("WeaponChangeSound", &MenuSoundController::WeaponChangeSound);
    t.Field("PlaySound", &MenuSoundController::PlaySound);
    t.Field("BGSound", &MenuSoundController::BGSound);
    t.Field("SoundFXTick", &MenuSoundController::SoundFXTick);
    t.Field("BGTick", &MenuSoundController::BGTick);
    t.Method("PlayEmptyGunSound", &MenuSoundController::PlayEmptyGunSound);
    t.Method("PlayClickSound", &MenuSoundController::PlayClickSound);
    t.Method("PlayEmptyMapSound", &MenuSoundController::PlayEmptyMapSound);
    t.Method("PlayWeaponChangeSound", &MenuSoundController::PlayWeaponChangeSound);
    t.Method("PlayButtonPressSoundLoud", &MenuSoundController::PlayButtonPressSoundLoud);
    t.Method("PlayShopSound", &MenuSoundController::PlayShopSound);
    t.Method("SetSoundUI", &MenuSoundController::SetSoundUI);
    t.Method("setSoundFX", &MenuSoundController::setSoundFX);
    t.Method("setBG", &MenuSoundController::setBG);
}

void MenuSoundController::Start() { SetSoundUI(); }

void MenuSoundController::PlayEmptyGunSound() { PlayEffect(EmptyGunSound); }
// PlaySound here is the field with the click's clip, not a method.
void MenuSoundController::PlayClickSound() { PlayEffect(PlaySound); }
void MenuSoundController::PlayEmptyMapSound() { PlayEffect(MapSound); }
void MenuSoundController::PlayWeaponChangeSound() { PlayEffect(WeaponChangeSound); }
void MenuSoundController::PlayButtonPressSoundLoud() { PlayEffect(ButtonPressSoundLound); }
void MenuSoundController::PlayShopSound() { PlayEffect(ShopSound); }

void MenuSoundController::PlayEffect(const std::string& clip) {
    // Asked on every play, so a flip counts from the next effect on. With effects off, AS is not
    // looked at.
    if (!SoundSwitch::EffectsPlay()) return;
    if (AudioSource* source = Required(AS, *this, "AS")) source->PlayOneShot(clip);
}

// The steps run in order and stop at the first missing object: without SoundFXTick the point
// sounds are still set, but the music tick and volume stay as they were.
void MenuSoundController::SetSoundUI() {
    SoundSwitch::ApplyToPointSounds(SoundSwitch::EffectsPlay());
    GameObject* effectsTick = Required(SoundFXTick, *this, "SoundFXTick");
    if (!effectsTick) return;
    effectsTick->SetActive(SoundSwitch::IsOn(ProgressKeys::SoundFXTick));
    GameObject* musicTick = Required(BGTick, *this, "BGTick");
    if (!musicTick) return;
    const bool musicOn = SoundSwitch::IsOn(ProgressKeys::BGTick);
    musicTick->SetActive(musicOn);
    GameObject* music = Required(BGSound, *this, "BGSound");
    // The component is asked for only when the object is there, as music may be null.
    if (AudioSource* source =
            music ? Required(music->GetComponent<AudioSource>(), *this, "BGSound's AudioSource") : nullptr)
        source->volume = musicOn ? 1.0f : 0.0f;
}

void MenuSoundController::setSoundFX() {
    // The flip comes first because SetSoundUI shows what the switch says at that moment.
    SoundSwitch::Flip(ProgressKeys::SoundFXTick);
    SetSoundUI();
}

void MenuSoundController::setBG() {
    // This also sets the effects side again, which changes nothing there while its switch is the
    // same.
    SoundSwitch::Flip(ProgressKeys::BGTick);
    SetSoundUI();
}

}  // namespace uf
