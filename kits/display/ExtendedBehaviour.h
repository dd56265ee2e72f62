#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace uf {

// The display framework's base behaviour: a behaviour that can run an action after a delay of
// scaled game time. The action dies with the behaviour's routines (deactivation, destruction).
class ExtendedBehaviour : public Behaviour {
    UF_OBJECT(ExtendedBehaviour)
public:
    RoutineHandle DelayedAction(float seconds, std::function<void()> action);

private:
    Routine RunDelayed(float seconds, std::function<void()> action);
};

}  // namespace uf
