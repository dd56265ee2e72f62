#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

// Announces every switch-on and switch-off of its object (the first switch-on of a scene that
// starts with it on included).
class OnSwitchOnOffEvents : public Behaviour {
    UF_OBJECT(OnSwitchOnOffEvents)
public:
    CustomEvents OnSwitchOnEvents;
    CustomEvents OnSwitchOffEvents;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace uf
