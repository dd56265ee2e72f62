#include "kits/zombie/ZombieAI.h"

#include <algorithm>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/LevelHooks.h"
#include "kits/fps/PlayerSight.h"
#include "kits/zombie/ZombieCrowd.h"
#include "kits/zombie/ZombieDrops.h"

namespace uf {

UF_REGISTER(ZombieAI, Behaviour) {
    t.Field("health", &ZombieAI::health);
    t.Field("walkSpeed", &ZombieAI::walkSpeed);
    t.Field("runSpeed", &ZombieAI::runSpeed);
    t.Field("sightRange", &ZombieAI::sightRange);
    t.Field("attackRange", &ZombieAI::attackRange);
    t.Field("attackDamage", &ZombieAI::attackDamage);
    t.Field("attackInterval", &ZombieAI::attackInterval);
    t.Field("fadeDelay", &ZombieAI::fadeDelay);
    t.Field("wanderRadius", &ZombieAI::wanderRadius);
    t.Field("hitStun", &ZombieAI::hitStun);
    t.Field("headBone", &ZombieAI::headBone);
    t.Field("ragdoll", &ZombieAI::ragdoll);
    t.Field("onDeath", &ZombieAI::onDeath);
    t.ReadOnly("aiState", &ZombieAI::aiState);
    t.Method("ApplyDamage", &ZombieAI::ApplyDamage);
    t.Method("Alert", &ZombieAI::Alert);
    t.Method("Die", &ZombieAI::Die);
    t.Method("Bite", &ZombieAI::Bite);
}

namespace {

constexpr float kLookEvery = 0.25f;      // sight checks a second: four
constexpr float kEyeHeight = 1.6f;       // without a head bone
constexpr float kLureTime = 6.0f;        // how long a sound holds its attention
constexpr float kReachSlack = 0.4f;      // leaves the bite only this much beyond its reach
constexpr float kFadeTime = 1.0f;        // the last second before removal
constexpr float kPlacementGrace = 1.0f;  // seconds an agent may take to join the navmesh
constexpr float kAtPathEnd = 0.3f;       // this near the end of a path that stops short: blocked
constexpr float kMovedOn = 1.0f;         // the player moved this far: a blocked zombie tries again
constexpr float kRetryAfter = 2.0f;      // and it tries again after this long anyway

float Flat(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

}  // namespace

glm::vec3 ZombieAI::HeadPosition() const {
    if (headBone) return headBone->position();
    return transform()->position() + glm::vec3(0, kEyeHeight, 0);
}

void ZombieAI::Start() {
    home_ = transform()->position();
    agent_ = GetComponent<NavMeshAgent>();
    control_ = GetComponent<AICharacterControl>();
    animator_ = GetComponentInChildren<Animator>();
    audio_ = GetComponent<AudioSource>();
    slotAngle_ = ZombieCrowd::NextSlotAngle();
    if (!headBone)
        Debug::LogError("ZombieAI on '" + name() + "': no head bone is set; it looks and is aimed at from head height");
    nextWander_ = Time::time() + Random::Range(0.0f, 2.0f);
    if (agent_) agent_->speed = walkSpeed;
}

bool ZombieAI::Ready() {
    if (!agent_) {
        if (!warnedNoAgent_) Debug::LogError("ZombieAI on '" + name() + "': no NavMeshAgent; it stands still");
        warnedNoAgent_ = true;
        return false;
    }
    if (!agent_->isOnNavMesh()) {
        // The navigation system places agents as it moves them: give it a moment first.
        if (offMeshSince_ < 0.0f) offMeshSince_ = Time::time();
        if (!warnedOffMesh_ && Time::time() - offMeshSince_ > kPlacementGrace)
            Debug::LogError("ZombieAI on '" + name() + "': not on the navmesh; it stands still");
        warnedOffMesh_ = warnedOffMesh_ || Time::time() - offMeshSince_ > kPlacementGrace;
        return false;
    }
    offMeshSince_ = -1.0f;
    return true;
}

FPSPlayerController* ZombieAI::Player() { return PlayerSight::Find(player_, nextPlayerSearch_); }

void ZombieAI::Update() {
    if (aiState == State::Dead || !Ready()) return;
    if (control_) control_->target = nullptr;  // this zombie steers its agent itself
    if (Time::time() < stunnedUntil_) return;
    agent_->SetIsStopped(false);
    FPSPlayerController* player = Player();
    if (lureUntil_ > Time::time()) {
        agent_->speed = runSpeed;
        SetMoving(false, true);
        agent_->SetDestination(lure_);
        if (agent_->remainingDistance() < 1.0f) lureUntil_ = -1.0f;
        return;
    }
    if (aiState == State::Idle) {
        Look();
        if (aiState == State::Idle) return Wander();
    }
    if (!player || player->isDead) {
        agent_->SetIsStopped(true);
        SetMoving(false, false);
        return;
    }
    if (aiState == State::Attack) Attack(*player);
    else Chase(*player);
}

void ZombieAI::Look() {
    if (Time::time() < nextLook_) return;
    nextLook_ = Time::time() + kLookEvery;
    FPSPlayerController* player = Player();
    if (!player || player->isDead) return;
    if (PlayerSight::Visible(HeadPosition(), *player, sightRange)) Alert();
}

void ZombieAI::Wander() {
    agent_->speed = walkSpeed;
    const glm::vec3 v = agent_->velocity();
    const bool walking = v.x * v.x + v.z * v.z > 0.01f;
    SetMoving(walking, false);
    if (Time::time() < nextWander_) return;
    nextWander_ = Time::time() + Random::Range(3.0f, 6.0f);
    const glm::vec2 offset = Random::insideUnitCircle() * wanderRadius;
    agent_->SetDestination(home_ + glm::vec3(offset.x, 0, offset.y));
}

void ZombieAI::Chase(FPSPlayerController& player) {
    const glm::vec3 playerPosition = player.transform()->position();
    const glm::vec3 position = transform()->position();
    if (Flat(position, playerPosition) <= attackRange && std::abs(position.y - playerPosition.y) < 2.0f) {
        aiState = State::Attack;
        return Attack(player);
    }
    agent_->speed = runSpeed;
    // A zombie that got as near as the mesh lets it stands and waits for the player to move
    // (or a while), instead of pushing against the end of its path.
    if (blocked_ && glm::distance(playerPosition, blockedAt_) < kMovedOn && Time::time() < retryAt_) {
        agent_->SetIsStopped(true);
        SetMoving(false, false);
        FaceTowards(playerPosition);
        return;
    }
    blocked_ = false;
    SetMoving(false, true);
    // Its own spot round the player, unless that lies where the mesh does not reach (in a prop):
    // then straight at the player, trying the spot again now and then.
    if (Time::time() >= spotCheckAt_) spotUnreachable_ = false;
    if (!spotUnreachable_) {
        if (agent_->SetDestination(Approach(playerPosition)) && !agent_->isPathPartial()) return;
        spotUnreachable_ = true;
        spotCheckAt_ = Time::time() + kRetryAfter;
    }
    agent_->SetDestination(playerPosition);
    if (agent_->isPathPartial() && agent_->remainingDistance() < kAtPathEnd) {
        blocked_ = true;
        blockedAt_ = playerPosition;
        retryAt_ = Time::time() + kRetryAfter;
    }
}

glm::vec3 ZombieAI::Approach(const glm::vec3& playerPosition) const {
    return ZombieCrowd::ApproachPoint(transform()->position(), playerPosition, slotAngle_, attackRange);
}

bool ZombieAI::InReach(const FPSPlayerController& player) const {
    return Flat(transform()->position(), player.transform()->position()) <= attackRange + kReachSlack;
}

void ZombieAI::Attack(FPSPlayerController& player) {
    const glm::vec3 playerPosition = player.transform()->position();
    if (!InReach(player)) {
        aiState = State::Chase;
        return Chase(player);
    }
    agent_->SetIsStopped(true);
    SetMoving(false, false);
    FaceTowards(playerPosition);
    if (Time::time() < nextAttack_) return;
    nextAttack_ = Time::time() + attackInterval;
    Animate("attack1");
    biteDue_ = true;
    // Without an attack clip that calls the blow, the bite lands as the attack starts.
    if (!BitesOnItsClip()) Bite();
}

bool ZombieAI::BitesOnItsClip() const {
    if (!animator_ || !animator_->isActiveAndEnabled()) return false;
    for (const AnimatorState& st : animator_->states)
        if (st.name == "attack1")
            return std::any_of(st.events.begin(), st.events.end(),
                               [](const AnimationEvent& e) { return e.call == "Bite"; });
    return false;
}

void ZombieAI::Bite() {
    if (!biteDue_) return;  // no attack under way: a hit or its death cut it short
    biteDue_ = false;
    if (aiState != State::Attack) return;
    FPSPlayerController* player = Player();
    Sound("bite");
    // The player stepped back out of reach during the lunge: the jaws close on air.
    if (player && !player->isDead && InReach(*player)) player->ApplyDamage(attackDamage);
}

void ZombieAI::FaceTowards(const glm::vec3& point) {
    glm::vec3 d = point - transform()->position();
    d.y = 0.0f;
    if (glm::dot(d, d) < 1e-6f) return;
    transform()->SetRotation(glm::quatLookAt(-glm::normalize(d), glm::vec3(0, 1, 0)));
}

void ZombieAI::Alert() {
    if (aiState != State::Idle) return;
    aiState = State::Chase;
    Sound("zombie_groan");
}

void ZombieAI::Attract(const glm::vec3& point) {
    if (aiState == State::Dead) return;
    lure_ = point;
    lureUntil_ = Time::time() + kLureTime;
    if (aiState == State::Idle) aiState = State::Chase;
}

void ZombieAI::AttractAll(const glm::vec3& point, float radius) {
    for (ZombieAI* zombie : FindObjectsOfType<ZombieAI>())
        if (glm::distance(zombie->transform()->position(), point) <= radius) zombie->Attract(point);
}

void ZombieAI::ApplyDamage(int amount) {
    // A zombie not switched on is not in the fight (a candidate the level did not choose).
    if (aiState == State::Dead || !isActiveAndEnabled()) return;
    health -= amount;
    biteDue_ = false;  // a hit or death breaks off the attack before its blow
    if (health <= 0) return Die();
    Alert();
    Animate(Random::Range(0, 2) == 0 ? "hit0" : "hit1");
    stunnedUntil_ = Time::time() + hitStun;
    if (agent_) agent_->SetIsStopped(true);
}

void ZombieAI::Die() {
    if (aiState == State::Dead) return;
    aiState = State::Dead;
    biteDue_ = false;
    if (agent_) {
        agent_->SetIsStopped(true);
        agent_->SetEnabled(false);
    }
    if (control_) control_->SetEnabled(false);
    SetMoving(false, false);
    CollidersOff();
    if (!GoLimp() && animator_) animator_->Play("death");
    Sound("zombie_scream");
    LevelHooks::EnemyKilled();
    onDeath.Invoke();
    ZombieDrops::Drop(*gameObject(), fadeDelay);
    StartCoroutine(Fade());
    Destroy(gameObject(), fadeDelay);
}

void ZombieAI::CollidersOff() {
    for (Collider* collider : GetComponentsInChildren<Collider>()) collider->SetEnabled(false);
}

// With ragdoll bodies the zombie falls as they do instead of playing its death: the pose-less
// state first (a switched-off animator would keep showing its pose), then the bodies come on
// where the zombie stands. They are switched off until now, so a living crowd costs nothing.
bool ZombieAI::GoLimp() {
    Transform* root = ragdoll.get();
    if (!root || root->GetComponentsInChildren<Rigidbody>(true).empty()) return false;
    if (animator_) {
        const auto& states = animator_->states;
        if (std::any_of(states.begin(), states.end(), [](const AnimatorState& st) { return st.name == "Ragdoll"; }))
            animator_->Play("Ragdoll");
        animator_->SetEnabled(false);
    }
    root->gameObject()->SetActive(true);
    for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>(true)) {
        body->isKinematic = false;
        body->useGravity = true;
        body->WakeUp();
    }
    return true;
}

Routine ZombieAI::Fade() {
    co_await WaitForSeconds{std::max(0.0f, fadeDelay - kFadeTime)};
    const auto renderers = GetComponentsInChildren<MeshRenderer>();
    std::vector<Ref<MeshRenderer>> fading(renderers.begin(), renderers.end());
    for (float t = 0.0f; t < kFadeTime; t += Time::deltaTime()) {
        for (auto& r : fading)
            if (r) r->SetAlpha(1.0f - t / kFadeTime);
        co_await NextFrame{};
    }
}

void ZombieAI::Animate(const std::string& trigger) {
    if (animator_ && animator_->HasParameter(trigger)) animator_->SetTrigger(trigger);
}

void ZombieAI::SetMoving(bool walking, bool running) {
    if (!animator_) return;
    if (animator_->HasParameter("walk")) animator_->SetBool("walk", walking);
    if (animator_->HasParameter("run")) animator_->SetBool("run", running);
}

void ZombieAI::Sound(const std::string& clip) {
    if (audio_) audio_->PlayOneShot(clip);
}

}  // namespace uf
