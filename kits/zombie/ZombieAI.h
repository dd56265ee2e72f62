#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/Codecs.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

class AICharacterControl;
class Animator;
class AudioSource;
class FPSPlayerController;
class NavMeshAgent;
class Transform;

enum class ZombieState { Idle = 0, Chase = 1, Attack = 2, Dead = 3 };
UF_ENUM(ZombieState, {"Idle", 0}, {"Chase", 1}, {"Attack", 2}, {"Dead", 3});

// The zombie: it shuffles about near where it was placed until it sees the player (within
// `sightRange`, nothing in between), is hit, or hears a sound that draws it; then it runs at
// the player on the navmesh, taking a place of its own around the player so that a crowd comes
// from several sides, and bites in reach. It dies once: death pose (or its ragdoll), colliders
// off, the kill reported to the level, its drops, a fade, and it is gone after `fadeDelay`.
class ZombieAI : public Behaviour {
    UF_OBJECT(ZombieAI)
public:
    using State = ZombieState;

    int health = 100;
    float walkSpeed = 0.8f;
    float runSpeed = 2.5f;
    float sightRange = 25.0f;
    float attackRange = 1.6f;
    int attackDamage = 10;
    float attackInterval = 1.5f;
    float fadeDelay = 4.0f;
    float wanderRadius = 4.0f;
    float hitStun = 0.35f;  // seconds a hit holds it in place
    Ref<Transform> headBone;
    Ref<Transform> ragdoll;  // a switched-off set of jointed bodies that falls in its place at death
    CustomEvents onDeath;
    State aiState = State::Idle;  // shown in dumps; set through the operations below

    State state() const { return aiState; }
    bool isDead() const { return aiState == State::Dead; }
    // The point the melee and gun effects aim at: the head bone, or head height without one.
    glm::vec3 HeadPosition() const;

    void ApplyDamage(int amount);
    // Noticed the player: chases from now on.
    void Alert();
    // A sound at `point` draws it there first; it goes on to the player afterwards.
    void Attract(const glm::vec3& point);
    // Every zombie within `radius` of `point` hears it.
    static void AttractAll(const glm::vec3& point, float radius);
    void Die();
    // The blow of an attack: the attack clip calls it at the moment its jaws close, so the bite
    // lands when it is seen. An attack cut short before then (a hit, its death) bites nothing.
    void Bite();

    void Start() override;
    void Update() override;

private:
    bool Ready();
    FPSPlayerController* Player();
    void Wander();
    void Look();
    void Chase(FPSPlayerController& player);
    void Attack(FPSPlayerController& player);
    bool InReach(const FPSPlayerController& player) const;
    bool BitesOnItsClip() const;
    glm::vec3 Approach(const glm::vec3& playerPosition) const;
    void FaceTowards(const glm::vec3& point);
    void Animate(const std::string& trigger);
    void SetMoving(bool walking, bool running);
    void Sound(const std::string& clip);
    void CollidersOff();
    bool GoLimp();
    void Drop();
    Routine Fade();

    Ref<NavMeshAgent> agent_;
    Ref<AICharacterControl> control_;
    Ref<Animator> animator_;
    Ref<AudioSource> audio_;
    Ref<FPSPlayerController> player_;
    glm::vec3 home_{0.0f};
    glm::vec3 lure_{0.0f};
    float lureUntil_ = -1.0f;
    float nextLook_ = 0.0f;
    float nextWander_ = 0.0f;
    float nextAttack_ = 0.0f;
    bool biteDue_ = false;  // an attack has started and its blow has not come yet
    float stunnedUntil_ = 0.0f;
    float nextPlayerSearch_ = 0.0f;
    float slotAngle_ = 0.0f;     // its own side of the player (radians)
    glm::vec3 blockedAt_{0.0f};  // where the player was when its way ran out
    bool blocked_ = false;
    float retryAt_ = 0.0f;
    bool spotUnreachable_ = false;  // its spot round the player is off the mesh's reach
    float spotCheckAt_ = 0.0f;
    float offMeshSince_ = -1.0f;
    bool warnedOffMesh_ = false;
    bool warnedNoAgent_ = false;
};

}  // namespace uf
