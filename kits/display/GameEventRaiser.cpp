/*
 * Exposes three methods by name that forward to the shared static events, so a raise reaches every
 * live subscriber, not just those near this object, and runs their handlers before it returns.
 */
#include "kits/display/GameEventRaiser.h"

#include "engine/reflect/TypeBuilder.h"
#include "kits/display/GameEvents.h"

namespace uf {

UF_REGISTER(GameEventRaiser, Behaviour) {
    t.Method("RaiseGamePaused", &GameEventRaiser::RaiseGamePaused);
    t.Method("RaiseGameResumed", &GameEventRaiser::RaiseGameResumed);
    t.Method("RaiseSceneLoaded", &GameEventRaiser::RaiseSceneLoaded);
}

void GameEventRaiser::RaiseGamePaused() { GameEvents::GamePaused.Raise(); }
void GameEventRaiser::RaiseGameResumed() { GameEvents::GameResumed.Raise(); }
void GameEventRaiser::RaiseSceneLoaded() { GameEvents::SceneLoaded.Raise(); }

}  // namespace uf
