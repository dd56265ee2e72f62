#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

class AICharacterControl;
class Animator;
class GameControllerScript;
class NavMeshAgent;
class Rigidbody;
class Transform;

// A zombie dog: walks its circuit of patrol points, 10 s a leg, until it notices the player (a
// scene event or a hit), then runs at the player for good and bites every 1.4 s while the
// player is in its attack zone, 1 or 2 health a bite. Its health is a HealthScript whose hit
// and death events reach OnGetHit and OnDeath; it dies once and its parent object is removed
// 2 s later.
class ZombieDogAIController : public Behaviour {
    UF_OBJECT(ZombieDogAIController)
public:
    Ref<GameControllerScript> GC;
    Ref<Rigidbody> rb;
    std::vector<Ref<Rigidbody>> AdditionalRigidBodies;
    std::vector<Ref<Transform>> PatrolPoints;
    Ref<NavMeshAgent> NMA;
    Ref<AICharacterControl> AICC;
    Ref<Animator> Anim;
    bool spottedPlayer = false;
    bool isAlive = true;
    float PatrolWaitTime = 10.0f;
    float WalkSpeed = 0.01f;
    float RunSpeed = 0.3f;
    CustomEvents OnAttackEvents;
    float waitTime = 10.0f;
    std::int32_t currentPatrolPoint = 0;
    bool CanAttack = false;

    void Start() override;

    void FoundPlayer();
    void OnGetHit();
    void OnDeath();
    void PlayerInAttackRange();
    void PlayerNotInAttackRange();
    Routine AttackPlayer();
    void resetCanAttack() { CanAttack = true; }
    void PlayerGetsAttacked();
    void DamagePlayer();
    Routine Patrol();

private:
    void SetRunning(bool running);
    bool warnedPatrol_ = false;
};

}  // namespace uf
