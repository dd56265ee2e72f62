#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameObject;

// The sniper's scope picture over the screen while the player aims through a first-person
// scope.
class ScopeOverlay : public Behaviour {
    UF_OBJECT(ScopeOverlay)
public:
    Ref<GameObject> scope;

    void LateUpdate() override;
};

}  // namespace uf
