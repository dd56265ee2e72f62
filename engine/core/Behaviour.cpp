/*
 * Forwards a behaviour's requests to the current engine: enabling, coroutines and delayed calls.
 * No schedule is kept here; `this` is passed along as the owner by which routines and calls are
 * later stopped, cancelled or queried. Apart from NothingToDoIn, these methods use
 * Engine::Current() without asking whether there is one.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

// Binds the name to the setter instead of the enabled_ field, so that a change goes through the
// engine.
UF_REGISTER(Behaviour, Component) { t.Method("enabled", &Behaviour::SetEnabled); }

void Behaviour::SetEnabled(bool value) { Engine::Current().SetEnabled(this, value); }

// Called from the base bodies of the three update methods, so an override that also calls its base
// version would get its own phase skipped.
void Behaviour::NothingToDoIn(std::uint8_t phase) {
    if (Engine::HasCurrent()) Engine::Current().SkipPhase(this, phase);
}

// Only the object's active state is tested; a disabled behaviour on an active object can still
// start a routine.
RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!");
        return {};
    }
    return Engine::Current().Routines().Start(std::move(routine), this, "");
}

RoutineHandle Behaviour::StartCoroutine(const std::string& routineName) {
    // Looks in the runtime type, so routines of a derived class are found. The routine itself is
    // made only after both checks pass.
    const RoutineInfo* info = GetTypeInfo().FindRoutine(routineName);
    if (!info) {
        Debug::LogError("Coroutine '" + routineName + "' couldn't be started on " + GetTypeInfo().name +
                        ": no such routine");
        return {};
    }
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!");
        return {};
    }
    return Engine::Current().Routines().Start(info->make(this), this, routineName);
}

void Behaviour::StopCoroutine(const std::string& routineName) {
    Engine::Current().Routines().StopByName(this, routineName);
}
void Behaviour::StopCoroutine(RoutineHandle handle) { Engine::Current().Routines().Stop(this, handle); }
void Behaviour::StopAllCoroutines() { Engine::Current().Routines().StopAll(this); }

void Behaviour::Invoke(const std::string& method, float delay) {
    // Stored as an absolute game time: with the clock at 10 and a delay of 2.5, the call is due at
    // 12.5. The repeat rate of 0 marks a single call, so InvokeRepeating with rate 0 asks for the
    // same thing.
    Engine::Current().Calls().Add(this, method, Time::timeAsDouble() + delay, 0.0f);
}

void Behaviour::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    Engine::Current().Calls().Add(this, method, Time::timeAsDouble() + delay, repeatRate);
}

void Behaviour::CancelInvoke() { Engine::Current().Calls().Cancel(this); }
void Behaviour::CancelInvoke(const std::string& method) { Engine::Current().Calls().Cancel(this, method); }
bool Behaviour::IsInvoking() const { return Engine::Current().Calls().IsPending(this); }
bool Behaviour::IsInvoking(const std::string& method) const {
    return Engine::Current().Calls().IsPending(this, method);
}

}  // namespace uf
