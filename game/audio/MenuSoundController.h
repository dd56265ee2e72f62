#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class AudioSource;
class GameObject;

// The menu's sound: shows the effects and music switches with their tick marks, flips them,
// sets the menu music's volume, and plays the menu's short effects while effects are on.
class MenuSoundController : public Behaviour {
    UF_OBJECT(MenuSoundController)
public:
    Ref<AudioSource> AS;  // plays the effects
    std::string EmptyGunSound;
    std::string ButtonPressSoundLound;
    std::string ShopSound;
    std::string MapSound;
    std::string WeaponChangeSound;
    std::string PlaySound;
    Ref<GameObject> BGSound;      // carries the menu music's audio source
    Ref<GameObject> SoundFXTick;  // shown while effects are on
    Ref<GameObject> BGTick;       // shown while music is on

    void Start() override;

    void PlayEmptyGunSound();
    void PlayClickSound();
    void PlayEmptyMapSound();
    void PlayWeaponChangeSound();
    void PlayButtonPressSoundLoud();
    void PlayShopSound();
    void SetSoundUI();
    void setSoundFX();
    void setBG();

private:
    void PlayEffect(const std::string& clip);
};

}  // namespace uf
