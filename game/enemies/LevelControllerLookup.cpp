/*
 * Stores the controller it finds in the caller's own reference, so later calls skip the search;
 * while none is found, each call searches and logs again.
 */
#include "game/enemies/LevelControllerLookup.h"

#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/reflect/TypeInfo.h"
#include "game/level/GameControllerScript.h"

namespace uf {

GameControllerScript* LevelControllerLookup::Get(Ref<GameControllerScript>& gcs, const Component& owner) {
    if (!gcs) gcs = FindObjectOfType<GameControllerScript>();
    if (!gcs)
        Debug::LogError(owner.GetTypeInfo().name + " on '" + owner.name() + "': no GameControllerScript in the scene");
    return gcs.get();
}

}  // namespace uf
