#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "game/level/OwnableWeapon.h"
#include "game/weapons/MeleeAttackAnimationProperties.h"
#include "kits/fps/IWeapon.h"
#include "kits/fps/MeleeRecords.h"
#include "kits/fps/RecoilSpring.h"

namespace uf {

class FPSPlayerController;

// A melee weapon (the knife): held fire swings it; each swing lands one blow, at the moment its
// clip gives, on every target the reach search has collected since the last blow, with a
// damage drawn per target.
class WeaponMelee : public Behaviour, public IWeapon, public OwnableWeapon {
    UF_OBJECT(WeaponMelee)
public:
    std::string WeaponName;
    int Weapon_ID = 0;
    bool isAvailable = true;
    MeleeAttack _MeleeAttack;
    MeleeAttackAnimationProperties _MeleeAnimations;
    MeleeAttackRange _MeleeAttackRange;
    MeleeHitParticles _MeleeHitParticles;
    RecoilSpring recoilProperties;
    Ref<FPSPlayerController> _controller;

    void Attack();
    void ApplyDamage();

    WeaponClassification Classification() const override { return WeaponClassification::Melee; }
    int WeaponId() const override { return Weapon_ID; }
    bool Available() const override { return isAvailable; }
    std::string DisplayName() const override { return WeaponName; }
    void SetOwned(bool owned) override { isAvailable = owned; }

    void Start() override;
    void Update() override;

private:
    Routine SetUp();
    Routine Swing();
    bool ready_ = false;
    bool setUpStarted_ = false;
};

}  // namespace uf
