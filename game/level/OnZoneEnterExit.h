#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

// Turns entries into and exits from its trigger by colliders of one tag into event lists;
// every entry and exit counts.
class OnZoneEnterExit : public Behaviour {
    UF_OBJECT(OnZoneEnterExit)
public:
    std::string ActivatorTag;
    CustomEvents OnZoneEnterEvents;
    CustomEvents OnZoneExitEvents;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

}  // namespace uf
