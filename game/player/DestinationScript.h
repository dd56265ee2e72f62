#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

class GameObject;
class MoveBetweenPointsHelperScript;

// The trigger volume of a checkpoint: the first time the player walks into it, the checkpoint
// mover stops the walk, the arrival events run and the checkpoint's enemies come on.
class DestinationScript : public Behaviour {
    UF_OBJECT(DestinationScript)
public:
    Ref<MoveBetweenPointsHelperScript> MVPHS;
    CustomEvents OnPlayerReachEvents;
    bool HasReached = false;
    Ref<GameObject> Enemies;  // optional; switched off in the scene

    void OnTriggerEnter(Collider* other) override;
    void SetEnemiesOff();

    void CheckFields(ReadContext& ctx) const override;

private:
    void SwitchOffColliders();
};

}  // namespace uf
