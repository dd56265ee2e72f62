#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/Codecs.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

class AICharacterControl;
class Animator;
class EnemyWeapon;
class GameControllerScript;
class Image;
class NavMeshAgent;
class Transform;

enum class SoldierState : std::int32_t { patrol = 0, chase = 1, attack = 2, dead = 3 };
UF_ENUM(SoldierState, {"patrol", 0}, {"chase", 1}, {"attack", 2}, {"dead", 3});

// An enemy soldier: patrols between two points until it notices the player (a scene event or a
// hit), then runs after the player, stops within shooting range, turns to the player and fires
// short bursts. Its health shows on a small bar; at zero it plays its death, reports the kill
// and is removed 2.5 s later.
class AISoldierScript : public Behaviour {
    UF_OBJECT(AISoldierScript)
public:
    Ref<GameControllerScript> GCS;
    Ref<NavMeshAgent> NMA;
    Ref<AICharacterControl> AICC;
    Ref<Animator> anim;
    float PatrolSpeed = 0.0f;
    float ShootDistance = 0.0f;
    std::vector<Ref<Transform>> PatrolPoints;
    float health = 100.0f;
    Ref<Image> healthFill;
    Ref<Transform> RagdollParent;
    Ref<Transform> Target;
    SoldierState AISoldierState = SoldierState::patrol;
    Ref<EnemyWeapon> EW;
    CustomEvents OnEnemyDeathEvents;
    bool AllowShoot = true;
    std::int32_t x = 0;
    std::int32_t bullCount = 0;
    float BullWaitTime = 0.05f;
    std::int32_t i = 0;
    float PatrolResetTime = 3.0f;

    void Start() override;
    void FixedUpdate() override;

    void DetectPlayer();
    void OnGetHit(float val);
    void OnDeath();
    void setRagdollOn();
    void setRagdollOff();
    // Called by the walk and run clips at each footfall: a step on the soldier's own voice.
    void PlayFootstepSound();
    virtual bool InShootDistance(float range);
    // Whether a shot from its gun would reach what it fires at: no wall or prop (the "Default"
    // and "Obstacle" layers) between the muzzle and the target, nor between its own body and
    // the muzzle. Without it a soldier stands and fires into cover.
    bool HasLineOfFire();
    void Shoot();
    Routine MultipleFires();
    Routine Patrol();
    void resetAllowShoot();

protected:
    Transform* PlayerPlacement();
    bool ChosenBy(const GameControllerScript& gcs) const;
    void SetWalkTarget(Transform* target);
    void SetSpeed(float speed);
    // In range and a clear line of fire: the soldier stands and fires.
    bool ReadyToFire();
    // What a burst turns to and what each fire call does; an ally aims at its zombie.
    virtual glm::vec3 AimPoint();
    // What its bullets go for (the player; an ally's zombie) and the point they are aimed at.
    virtual Transform* FireTarget();
    virtual glm::vec3 FirePoint(const Transform& target);
    virtual void FireOnce();
    virtual void ChaseStep();
    // Whether the level counts this soldier among its enemies: its headshots and its death.
    virtual bool CountsAsEnemy() const { return true; }
    void SetRagdoll(bool on);

private:
    bool warnedPatrol_ = false;
};

}  // namespace uf
