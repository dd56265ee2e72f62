#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

class Collider;
class GameObject;
class MoveBetweenPointsHelperScript;

// The trigger volume of a checkpoint: the first time the player walks into it, the checkpoint
// mover stops the walk, the arrival events run and the checkpoint's enemies come on. Only the
// checkpoint the walk heads for is arrived at: a player shoved into a later one (dogs pushing
// the standing player on) is there once the walk comes to it, not before.
class DestinationScript : public Behaviour {
    UF_OBJECT(DestinationScript)
public:
    Ref<MoveBetweenPointsHelperScript> MVPHS;
    CustomEvents OnPlayerReachEvents;
    bool HasReached = false;
    Ref<GameObject> Enemies;  // optional; switched off in the scene

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void FixedUpdate() override;
    void SetEnemiesOff();

    void CheckFields(ReadContext& ctx) const override;

private:
    void TryArrival();
    void SwitchOffColliders();
    Ref<Collider> playerInside_;  // a collider of the player's in the trigger, arrived or not
};

}  // namespace uf
