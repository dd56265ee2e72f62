/*
 * Picks and plays the swings of a melee weapon. Initialize stores the weapon and has to run first,
 * because Play takes the arms, the sound position and the delay to update from it.
 * PlayAttackAnimation chooses an index, and Play starts the clip and sound of that entry, then
 * records its timing in the current fields and in the weapon.
 */
#include "game/weapons/MeleeAttackAnimationProperties.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/weapons/WeaponMelee.h"
#include "kits/fps/ViewModel.h"

namespace uf {

UF_REGISTER_RECORD(AttackAnimationClassification) {
    t.Field("animationClip", &AttackAnimationClassification::animationClip);
    t.Field("attackSound", &AttackAnimationClassification::attackSound);
    t.Field("attackStartTime", &AttackAnimationClassification::attackStartTime);
}

UF_REGISTER_RECORD(MeleeAttackAnimationProperties) {
    t.Field("_weaponAnimation", &MeleeAttackAnimationProperties::_weaponAnimation);
    t.Field("playRandom", &MeleeAttackAnimationProperties::playRandom);
    t.ReadOnly("currentClipLength", &MeleeAttackAnimationProperties::currentClipLength);
    t.ReadOnly("currentAttackStartTime", &MeleeAttackAnimationProperties::currentAttackStartTime);
    t.ReadOnly("currentClipPlayed", &MeleeAttackAnimationProperties::currentClipPlayed);
    t.Field("_MeleeAnimations", &MeleeAttackAnimationProperties::_MeleeAnimations);
    t.ReadOnly("isAnimated", &MeleeAttackAnimationProperties::isAnimated);
    t.ReadOnly("lastPlayedAnimation", &MeleeAttackAnimationProperties::lastPlayedAnimation);
}

void AttackAnimationClassification::PlayAttackSound(const glm::vec3& position) const {
    // A swing without a sound is logged and goes on silently.
    if (attackSound.empty()) {
        Debug::Log("no attack sound for " + animationClip);
        return;
    }
    AudioSource::PlayClipAtPoint(attackSound, position);
}

void MeleeAttackAnimationProperties::Initialize(WeaponMelee* wm) {
    _weapon = wm;
    // Worked out once here: swings added to the list later do not change isAnimated until
    // Initialize runs again.
    isAnimated = !_MeleeAnimations.empty();
}

void MeleeAttackAnimationProperties::PlayAttackAnimation() {
    const int count = static_cast<int>(_MeleeAnimations.size());
    if (count == 0) return;
    const Animation* player = _weaponAnimation.get();
    if (player && lastPlayedAnimation >= 0 && lastPlayedAnimation < count &&
        player->IsPlaying(_MeleeAnimations[lastPlayedAnimation].animationClip))
        return;
    if (playRandom) {
        lastPlayedAnimation = Random::Range(0, count);
        Play(lastPlayedAnimation);
        return;
    }
    // In list order lastPlayedAnimation holds the entry to play next, while in random mode it
    // holds the one just chosen. With three swings the order is 0, 1, 2, 0, the last one wrapping
    // the index back to the start.
    const int last = count - 1;
    if (lastPlayedAnimation < last) {
        Play(lastPlayedAnimation);
        ++lastPlayedAnimation;
    } else if (lastPlayedAnimation == last) {
        Play(last);
        lastPlayedAnimation = 0;
    }
}

void MeleeAttackAnimationProperties::Play(int index) {
    // An index outside the list leaves the timing fields as the previous swing set them.
    if (index < 0 || index >= static_cast<int>(_MeleeAnimations.size())) return;
    const AttackAnimationClassification& entry = _MeleeAnimations[index];
    Animation* player = _weaponAnimation.get();
    // Each step checks its own reference, so a missing animation player does not stop the sound.
    if (player) player->Play(entry.animationClip);
    WeaponMelee* weapon = _weapon.get();
    // The arms holding the knife swing with it.
    if (weapon) ViewModel().PlayClip(*weapon->gameObject(), entry.animationClip, player);
    if (weapon) entry.PlayAttackSound(weapon->transform()->position());
    currentAttackStartTime = entry.attackStartTime;
    // The start time above comes from the entry in any case, but the name and length need a clip
    // the player really has; otherwise they become empty and 0.
    const AnimationClip* clip = player ? player->GetClip(entry.animationClip) : nullptr;
    currentClipPlayed = clip ? entry.animationClip : "";
    currentClipLength = clip ? clip->length : 0.0f;
    // Overwritten on every swing, so the delay follows the clip: a clip of 0.8 seconds gives 0.8,
    // a missing one gives 0.
    if (weapon) weapon->_MeleeAttack.attackDelay = currentClipLength;
}

}  // namespace uf
