#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// Switches on a random few of its children when it is created: five draws that may repeat and
// never pick the last child.
class RandomlyActivate : public Behaviour {
    UF_OBJECT(RandomlyActivate)
public:
    void Awake() override;
};

}  // namespace uf
