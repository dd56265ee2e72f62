/*
 * Compares the tag of a collider that enters or leaves with ActivatorTag and, on a match, fires
 * the list for that direction. No count of occupants is kept, and a null collider is ignored.
 */
#include "game/level/OnZoneEnterExit.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(OnZoneEnterExit, Behaviour) {
    t.Field("ActivatorTag", &OnZoneEnterExit::ActivatorTag);
    t.Field("OnZoneEnterEvents", &OnZoneEnterExit::OnZoneEnterEvents);
    t.Field("OnZoneExitEvents", &OnZoneEnterExit::OnZoneExitEvents);
}

void OnZoneEnterExit::OnTriggerEnter(Collider* other) {
    if (other && other->CompareTag(ActivatorTag)) OnZoneEnterEvents.Invoke();
}

void OnZoneEnterExit::OnTriggerExit(Collider* other) {
    if (other && other->CompareTag(ActivatorTag)) OnZoneExitEvents.Invoke();
}

}  // namespace uf
