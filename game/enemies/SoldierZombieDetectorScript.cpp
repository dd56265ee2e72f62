/*
 * Keeps a list of tagged zombies from trigger events and answers target queries from it. Entering
 * appends, leaving erases, and each raises its events after the list has changed, so receivers see
 * the new state. The list is not pruned when a zombie dies, which is why GetZombieTarget tests
 * each entry with InPlay.
 */
#include "game/enemies/SoldierZombieDetectorScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(SoldierZombieDetectorScript, Behaviour) {
    t.Field("ZombieTag", &SoldierZombieDetectorScript::ZombieTag);
    t.ReadOnly("ZombiesInSight", &SoldierZombieDetectorScript::ZombiesInSight);
    t.Field("OnZoneEnterEvents", &SoldierZombieDetectorScript::OnZoneEnterEvents);
    t.Field("OnZoneExitEvents", &SoldierZombieDetectorScript::OnZoneExitEvents);
}

void SoldierZombieDetectorScript::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(ZombieTag)) return;
    GameObject* zombie = other->gameObject();
    const bool listed = std::any_of(ZombiesInSight.begin(), ZombiesInSight.end(),
                                    [&](const Ref<GameObject>& z) { return z.get() == zombie; });
    // A repeated entry adds nothing to the list but still raises the enter events.
    if (!listed) ZombiesInSight.emplace_back(zombie);
    OnZoneEnterEvents.Invoke();
}

void SoldierZombieDetectorScript::OnTriggerExit(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(ZombieTag)) return;
    GameObject* zombie = other->gameObject();
    std::erase_if(ZombiesInSight, [&](const Ref<GameObject>& z) { return z.get() == zombie; });
    OnZoneExitEvents.Invoke();
}

bool SoldierZombieDetectorScript::InPlay(const GameObject* zombie) {
    // A zombie switched off (a dead one's marker) is out of play as much as a removed one.
    return zombie && !zombie->IsDestroyPending() && zombie->activeInHierarchy();
}

Transform* SoldierZombieDetectorScript::GetZombieTarget() const {
    // Skipped entries keep their place: if the first of three is switched off, the second is the
    // target until the first is active again.
    for (const Ref<GameObject>& zombie : ZombiesInSight)
        if (InPlay(zombie.get())) return zombie->transform();
    return nullptr;
}

}  // namespace uf
