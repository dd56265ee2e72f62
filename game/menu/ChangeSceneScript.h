#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// Bound to buttons that leave a screen: loads the scene of the given build index
// (0 menu, 1 checkpoint levels, 2 environment levels, 3 bonus level).
class ChangeSceneScript : public Behaviour {
    UF_OBJECT(ChangeSceneScript)
public:
    void ChangeScene(int x);
};

}  // namespace uf
