#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/TypeMacros.h"

namespace uf {

class Animation;
class WeaponMelee;

// One swing: its clip, its sound, and when in the clip the blow lands.
struct AttackAnimationClassification {
    UF_RECORD(AttackAnimationClassification)
    std::string animationClip;
    std::string attackSound;
    float attackStartTime = 0.0f;

    void PlayAttackSound(const glm::vec3& position) const;
};

// Chooses and plays a melee weapon's swings (at random, or in list order) and tells the weapon
// when the blow of the swing lands and how long the swing lasts.
struct MeleeAttackAnimationProperties {
    UF_RECORD(MeleeAttackAnimationProperties)
    Ref<Animation> _weaponAnimation;
    bool playRandom = true;
    float currentClipLength = 0.0f;
    float currentAttackStartTime = 0.0f;
    std::string currentClipPlayed;
    std::vector<AttackAnimationClassification> _MeleeAnimations;
    bool isAnimated = false;
    int lastPlayedAnimation = 0;
    Ref<WeaponMelee> _weapon;

    void Initialize(WeaponMelee* wm);
    void PlayAttackAnimation();
    void Play(int index);
};

}  // namespace uf
