/*
 * Moves the player once, in Start, to the position of a randomly drawn spawn point; the rotation
 * is left alone.
 */
#include "game/level/ResetPlayerSpawnLocation.h"

#include "engine/core/Random.h"
#include "engine/core/Required.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/level/GameControllerScript.h"

namespace uf {

UF_REGISTER(ResetPlayerSpawnLocation, Behaviour) {
    t.Field("GCS", &ResetPlayerSpawnLocation::GCS);
    t.Field("SpawnLocations", &ResetPlayerSpawnLocation::SpawnLocations);
}

void ResetPlayerSpawnLocation::Start() {
    if (SpawnLocations.empty()) return;  // the player stays where the scene put it
    // The upper bound is exclusive, so each entry can be drawn and the index stays inside the
    // list.
    const int index = Random::Range(0, static_cast<int>(SpawnLocations.size()));
    const Transform* spawn = Required(SpawnLocations[static_cast<std::size_t>(index)], *this,
                                      "SpawnLocations[" + std::to_string(index) + "]");
    // Each lookup runs only if the one before it succeeded, so a missing reference logs one error
    // and the player is not moved.
    GameControllerScript* gcs = spawn ? Required(GCS, *this, "GCS") : nullptr;
    Transform* player = gcs ? Required(gcs->Player, *gcs, "Player") : nullptr;
    if (player) player->SetPosition(spawn->position());
}

}  // namespace uf
