#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// On the parent of the level buttons: numbers them 0, 1, 2, ... in child order before the
// first frame, so the n-th button chooses level index n - 1.
class SetLevelNumbers : public Behaviour {
    UF_OBJECT(SetLevelNumbers)
public:
    void Start() override;
};

}  // namespace uf
