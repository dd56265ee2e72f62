#pragma once
#include "engine/base/Ref.h"

namespace uf {

class Component;
class GameControllerScript;

// The level's controller for an enemy: the one its scene set, or else (an enemy placed from a
// prefab, which cannot name the scene's controller) the scene's controller found by type and
// kept. Without either it logs an error naming the enemy and answers null.
class LevelControllerLookup {
public:
    static GameControllerScript* Get(Ref<GameControllerScript>& gcs, const Component& owner);
};

}  // namespace uf
