#pragma once
#include "game/enemies/AISoldierScript.h"

namespace uf {

class SoldierZombieDetectorScript;

// A soldier on the player's side: it walks toward the first zombie its detector has seen that
// is still in play (toward the player while there is none), and stands and fires at that
// zombie while it stays near the player. Its bullets are aimed at the zombie, not the player.
// Everything else (health, death) is the enemy soldier's, but an ally is no enemy: it is not
// in the level's total, and its death or a blow to its head counts nothing (a fallen companion
// would otherwise clear a wave or a level with enemies still standing).
class AISoldierCompanionScript : public AISoldierScript {
    UF_OBJECT(AISoldierCompanionScript)
public:
    Ref<SoldierZombieDetectorScript> SZDS;

    void Start() override;
    void DetectZombie() { DetectPlayer(); }
    bool InShootDistance(float range) override;

protected:
    void ChaseStep() override;
    glm::vec3 AimPoint() override;
    Transform* FireTarget() override { return LiveTarget(); }
    glm::vec3 FirePoint(const Transform&) override { return AimPoint(); }
    void FireOnce() override;
    bool CountsAsEnemy() const override { return false; }

private:
    Transform* LiveTarget() const;
};

}  // namespace uf
