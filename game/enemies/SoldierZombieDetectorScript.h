#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

class Collider;
class GameObject;
class Transform;

// A companion's zone of sight (a trigger volume): keeps the zombies that came in and have not
// left, in the order they came, each once, and offers the first one still in play as the
// companion's target.
class SoldierZombieDetectorScript : public Behaviour {
    UF_OBJECT(SoldierZombieDetectorScript)
public:
    std::string ZombieTag;
    std::vector<Ref<GameObject>> ZombiesInSight;
    CustomEvents OnZoneEnterEvents;
    CustomEvents OnZoneExitEvents;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    // The first listed zombie still in the scene (and switched on), or null.
    Transform* GetZombieTarget() const;
    static bool InPlay(const GameObject* zombie);
};

}  // namespace uf
