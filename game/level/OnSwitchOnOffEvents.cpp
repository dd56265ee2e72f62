/*
 * Fires one event list from OnEnable and the other from OnDisable, with no state kept between
 * them, so repeated switches fire again.
 */
#include "game/level/OnSwitchOnOffEvents.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(OnSwitchOnOffEvents, Behaviour) {
    t.Field("OnSwitchOnEvents", &OnSwitchOnOffEvents::OnSwitchOnEvents);
    t.Field("OnSwitchOffEvents", &OnSwitchOnOffEvents::OnSwitchOffEvents);
}

void OnSwitchOnOffEvents::OnEnable() { OnSwitchOnEvents.Invoke(); }
void OnSwitchOnOffEvents::OnDisable() { OnSwitchOffEvents.Invoke(); }

}  // namespace uf
