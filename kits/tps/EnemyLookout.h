#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

class EnemySight;
class FPSPlayerController;

// A sentry's watch: a few times a second it asks the enemy's sight (`EnemySight` on its object)
// whether the player's chest is in view, and the first time it is, raises `onSpotted` (a
// soldier's DetectPlayer) and stops looking. A player out in the open is seen from across a
// camp; one behind a wall or a tent is not.
class EnemyLookout : public Behaviour {
    UF_OBJECT(EnemyLookout)
public:
    float lookEvery = 0.25f;  // seconds between looks
    CustomEvents onSpotted;
    bool spotted = false;  // shown in dumps; it has seen the player and looks no more

    void Start() override;
    void Update() override;

private:
    Ref<EnemySight> sight_;
    Ref<FPSPlayerController> player_;
    float nextPlayerSearch_ = 0.0f;
    float nextLook_ = 0.0f;
    bool warnedNoSight_ = false;
};

}  // namespace uf
