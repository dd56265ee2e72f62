/*
 * Drives the dog with two routines steered by flags. Patrol hands the next point to the character
 * control and sleeps for a leg, until spottedPlayer is set; FoundPlayer sets it, switches to
 * RunSpeed and makes the player the target. Zone events start and stop AttackPlayer, which bites
 * when CanAttack allows it. OnDeath clears isAlive, which ends the attack loop and makes later
 * hits, zone entries and deaths return early.
 */
#include "game/enemies/ZombieDogAIController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Required.h"
#include "engine/core/Transform.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/enemies/LevelControllerLookup.h"
#include "game/level/GameControllerScript.h"
#include "kits/fps/FPSPlayerController.h"

namespace uf {

UF_REGISTER(ZombieDogAIController, Behaviour) {
    t.Field("GC", &ZombieDogAIController::GC);
    t.Field("rb", &ZombieDogAIController::rb);
    t.Field("AdditionalRigidBodies", &ZombieDogAIController::AdditionalRigidBodies);
    t.Field("PatrolPoints", &ZombieDogAIController::PatrolPoints);
    t.Field("NMA", &ZombieDogAIController::NMA);
    t.Field("AICC", &ZombieDogAIController::AICC);
    t.Field("Anim", &ZombieDogAIController::Anim);
    t.Field("spottedPlayer", &ZombieDogAIController::spottedPlayer);
    t.Field("isAlive", &ZombieDogAIController::isAlive);
    t.Field("PatrolWaitTime", &ZombieDogAIController::PatrolWaitTime);
    t.Field("WalkSpeed", &ZombieDogAIController::WalkSpeed);
    t.Field("RunSpeed", &ZombieDogAIController::RunSpeed);
    t.Field("OnAttackEvents", &ZombieDogAIController::OnAttackEvents);
    t.ReadOnly("currentPatrolPoint", &ZombieDogAIController::currentPatrolPoint);
    t.ReadOnly("CanAttack", &ZombieDogAIController::CanAttack);
    t.Method("FoundPlayer", &ZombieDogAIController::FoundPlayer);
    t.Method("OnGetHit", &ZombieDogAIController::OnGetHit);
    t.Method("OnDeath", &ZombieDogAIController::OnDeath);
    t.Method("PlayerInAttackRange", &ZombieDogAIController::PlayerInAttackRange);
    t.Method("PlayerNotInAttackRange", &ZombieDogAIController::PlayerNotInAttackRange);
    t.Method("resetCanAttack", &ZombieDogAIController::resetCanAttack);
    t.Method("PlayerGetsAttacked", &ZombieDogAIController::PlayerGetsAttacked);
    t.Method("DamagePlayer", &ZombieDogAIController::DamagePlayer);
    t.Routine("AttackPlayer", &ZombieDogAIController::AttackPlayer);
    t.Routine("Patrol", &ZombieDogAIController::Patrol);
}

namespace {
constexpr float kPatrolLeg = 10.0f;  // seconds a leg, whatever PatrolWaitTime says
}  // namespace

void ZombieDogAIController::Start() {
    waitTime = kPatrolLeg;
    StartCoroutine("Patrol");
    // The list is rebuilt from the bodies found in the hierarchy, replacing whatever the scene had
    // set; OnDeath uses it to freeze them.
    AdditionalRigidBodies.clear();
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true)) AdditionalRigidBodies.emplace_back(body);
    if (NMA) NMA->speed = WalkSpeed;
}

void ZombieDogAIController::SetRunning(bool running) {
    if (!Anim) return;
    Anim->SetBool("walk", !running);
    Anim->SetBool("run", running);
}

Routine ZombieDogAIController::Patrol() {
    // The flag is read again only after a wait, so a dog that notices the player in mid-leg keeps
    // its new target and this routine ends when the leg's time is up.
    while (!spottedPlayer) {
        if (PatrolPoints.empty()) {
            if (!warnedPatrol_)
                Debug::LogError("ZombieDogAIController on '" + name() + "': no patrol points; it waits where it is");
            warnedPatrol_ = true;
            co_return;
        }
        // Wraps the circuit: with three points the index runs 0, 1, 2, and the 3 left by the
        // increment below becomes 0 here.
        if (currentPatrolPoint > static_cast<std::int32_t>(PatrolPoints.size()) - 1) currentPatrolPoint = 0;
        if (auto* control = Required(AICC, *this, "AICC"))
            control->SetTarget(PatrolPoints[static_cast<std::size_t>(currentPatrolPoint)].get());
        SetRunning(false);
        ++currentPatrolPoint;
        co_await WaitForSeconds{waitTime};
    }
}

void ZombieDogAIController::FoundPlayer() {
    // Set before the lookups that may fail, so patrolling ends even when there is no player to
    // chase.
    spottedPlayer = true;
    SetRunning(true);
    if (NMA) NMA->speed = RunSpeed;
    auto* gc = LevelControllerLookup::Get(GC, *this);
    FPSPlayerController* player = gc ? Required(gc->M_Player, *this, "the game controller's M_Player") : nullptr;
    if (!player) return;
    if (auto* control = Required(AICC, *this, "AICC")) control->SetTarget(player->transform());
}

void ZombieDogAIController::OnGetHit() {
    Debug::Log("OnGetHit");
    // A hit reported in its last moments does not set a dead dog running again.
    if (!isAlive) return;
    // The upper bound is excluded, so the draw is 0 or 1 and picks either hit animation.
    if (Anim) Anim->SetTrigger(Random::Range(0, 2) == 0 ? "hit0" : "hit1");
    FoundPlayer();
}

void ZombieDogAIController::PlayerInAttackRange() {
    Debug::Log("PlayerInAttackRange");
    if (!isAlive) return;
    // Already true when the routine begins, so its first pass bites without waiting.
    CanAttack = true;
    StartCoroutine("AttackPlayer");
}

void ZombieDogAIController::PlayerNotInAttackRange() {
    Debug::Log("PlayerNOTInAttackRange");
    CanAttack = false;
    // A resetCanAttack still pending may set the flag again, but with the routine stopped no bite
    // follows from it.
    StopCoroutine("AttackPlayer");
}

Routine ZombieDogAIController::AttackPlayer() {
    Debug::Log("AttackPlayer()");
    while (isAlive) {
        // A bite at 0 s re-arms at 0.5 s, and the two waits bring the next check at 1.4 s, when
        // the flag is true again. While the flag is false the loop looks every 0.4 s.
        if (CanAttack) {
            CanAttack = false;
            Invoke("resetCanAttack", 0.5f);
            PlayerGetsAttacked();
            co_await WaitForSeconds{1.0f};
        }
        co_await WaitForSeconds{0.4f};
    }
}

void ZombieDogAIController::PlayerGetsAttacked() {
    if (!isAlive) return;
    if (Anim) Anim->SetTrigger("attack1");
    DamagePlayer();
    Debug::Log("Player Gets Attacked");
}

void ZombieDogAIController::DamagePlayer() {
    const int bite = Random::Range(1, 3);
    auto* gc = LevelControllerLookup::Get(GC, *this);
    if (FPSPlayerController* player = gc ? Required(gc->M_Player, *this, "the game controller's M_Player") : nullptr)
        player->ApplyDamage(bite);
    // Raised even when no player was found to hurt.
    OnAttackEvents.Invoke();
}

void ZombieDogAIController::OnDeath() {
    // Death events may arrive again for hits below zero health; without this guard one dog would
    // be counted as several kills.
    if (!isAlive) return;
    if (Anim) Anim->Play("death");
    // The target stays set, so zero speed is what holds the body in place.
    if (NMA) NMA->speed = 0.0f;
    for (auto& body : AdditionalRigidBodies)
        if (body) body->isKinematic = true;
    if (rb) rb->isKinematic = true;
    // Cleared before the kill is reported, so code reacting to the report already finds the dog
    // dead.
    isAlive = false;
    if (auto* gc = LevelControllerLookup::Get(GC, *this)) gc->OnZombieDeath();
    Transform* parent = transform()->parent();
    if (!parent) {
        Debug::LogError("ZombieDogAIController on '" + name() + "': no parent object to remove; the dog itself goes");
        Destroy(gameObject(), 2.0f);
        return;
    }
    // The holder is removed, and the dog with it, after a delay that leaves time for the death
    // animation.
    Destroy(parent->gameObject(), 2.0f);
}

}  // namespace uf
