/*
 * Uses Count as a cursor into the list, switching on one entry per call while the cursor is in
 * range.
 */
#include "game/level/ZombieActivator.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(ZombieActivator, Behaviour) {
    t.Field("Zombies", &ZombieActivator::Zombies);
    t.Field("Count", &ZombieActivator::Count);
    t.Method("ActivateZombie", &ZombieActivator::ActivateZombie);
}

void ZombieActivator::ActivateZombie() {
    if (Count >= 0 && Count < static_cast<int>(Zombies.size()) - 1) {
        if (GameObject* zombie = Zombies[Count].get()) zombie->SetActive(true);
        else Debug::LogError("ZombieActivator on '" + name() + "': zombie " + std::to_string(Count) + " is missing");
    }
    // Advances even when the entry was missing, so one gap costs one call and does not block the
    // zombies after it.
    ++Count;
}

}  // namespace uf
