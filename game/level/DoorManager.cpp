/*
 * Calls OpenDoor on both doors at each trigger entry; either reference may be empty, and the
 * entering collider is ignored.
 */
#include "game/level/DoorManager.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(DoorManager, Behaviour) {
    t.Field("door1", &DoorManager::door1);
    t.Field("door2", &DoorManager::door2);
}

void DoorManager::OnTriggerEnter(Collider* /*other*/) {
    if (door1) door1->OpenDoor();
    if (door2) door2->OpenDoor();
}

}  // namespace uf
