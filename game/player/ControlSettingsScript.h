#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// Applies the stored control settings to the scene's player and touch controls when it starts.
class ControlSettingsScript : public Behaviour {
    UF_OBJECT(ControlSettingsScript)
public:
    void Start() override;
};

}  // namespace uf
