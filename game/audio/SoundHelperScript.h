#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class AudioSource;
class GameObject;

// A level's sound: applies the two stored switches when the level starts (with effects off
// every source of the scene is silenced, the music excepted while music is on) and plays the
// level's short effects while effects are on.
class SoundHelperScript : public Behaviour {
    UF_OBJECT(SoundHelperScript)
public:
    Ref<AudioSource> AS;  // plays the effects
    std::string Scream;
    std::string JumpScare;
    std::string ZombieEatingFlesh;
    std::string DogBark;
    std::string SoldierWalk;
    std::string GunLoad;
    std::string HeadShot;
    Ref<GameObject> BGSound;                // carries the level music's audio source
    std::vector<Ref<AudioSource>> sources;  // the sources silenced at set-up

    void Start() override;

    void PlayHeadShot();
    void PlaySoldierWalk();
    void PlayGunLoad();
    void PlayDogBark();
    void PlayScream();
    void PlayJumpScare();
    void PlayZombieEatingFlesh();
    void SetSoundUI();

private:
    void PlayEffect(const std::string& clip);
};

}  // namespace uf
