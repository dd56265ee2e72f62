/*
 * Starts a coroutine that waits and then calls the action; an empty action starts nothing and
 * gives an empty handle.
 */
#include "kits/display/ExtendedBehaviour.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(ExtendedBehaviour, Behaviour) {}

RoutineHandle ExtendedBehaviour::DelayedAction(float seconds, std::function<void()> action) {
    if (!action) return {};
    return StartCoroutine(RunDelayed(seconds, std::move(action)));
}

Routine ExtendedBehaviour::RunDelayed(float seconds, std::function<void()> action) {
    // A delay of zero or less skips the wait.
    if (seconds > 0.0f) co_await WaitForSeconds{seconds};
    action();
}

}  // namespace uf
