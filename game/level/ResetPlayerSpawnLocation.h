#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameControllerScript;
class Transform;

// Puts the player at one of the level's spawn points, drawn at random when the level starts.
class ResetPlayerSpawnLocation : public Behaviour {
    UF_OBJECT(ResetPlayerSpawnLocation)
public:
    Ref<GameControllerScript> GCS;
    std::vector<Ref<Transform>> SpawnLocations;

    void Start() override;
};

}  // namespace uf
