#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameObject;

// Releases the zombies of its list one call at a time, in list order. The last entry is never
// released: N entries let out at most N - 1 zombies.
class ZombieActivator : public Behaviour {
    UF_OBJECT(ZombieActivator)
public:
    std::vector<Ref<GameObject>> Zombies;
    int Count = 0;

    void ActivateZombie();
};

}  // namespace uf
