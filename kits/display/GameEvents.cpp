#include "kits/display/GameEvents.h"

#include "engine/core/EngineSystem.h"

namespace uf {

GameEvent GameEvents::SceneLoaded{"SceneLoaded"};
GameEvent GameEvents::GamePaused{"GamePaused"};
GameEvent GameEvents::GameResumed{"GameResumed"};
GameEvent GameEvents::PlayerDied{"PlayerDied"};
GameEvent GameEvents::PlayerHitPointsChanged{"PlayerHitPointsChanged"};

void GameEvents::ClearAll() {
    for (GameEvent* e : {&SceneLoaded, &GamePaused, &GameResumed, &PlayerDied, &PlayerHitPointsChanged}) e->Clear();
}

namespace {

// Raises SceneLoaded once a loaded scene's objects are awake and enabled, so that every display
// element of the new scene has subscribed.
class GameEventsSystem final : public EngineSystem {
public:
    GameEventsSystem() { GameEvents::ClearAll(); }
    void OnSceneLoaded() override { GameEvents::SceneLoaded.Raise(); }
};
UF_ENGINE_SYSTEM(GameEventsSystem, 960);

}  // namespace

}  // namespace uf
