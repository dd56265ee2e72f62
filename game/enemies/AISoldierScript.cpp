#include "game/enemies/AISoldierScript.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Required.h"
#include "engine/core/Transform.h"
#include "engine/nav/AICharacterControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/enemies/LevelControllerLookup.h"
#include "game/level/GameControllerScript.h"
#include "kits/tps/EnemySight.h"
#include "kits/tps/RagdollSkin.h"

namespace uf {

UF_REGISTER(AISoldierScript, Behaviour) {
    t.Field("GCS", &AISoldierScript::GCS);
    t.Field("NMA", &AISoldierScript::NMA);
    t.Field("AICC", &AISoldierScript::AICC);
    t.Field("anim", &AISoldierScript::anim);
    t.Field("PatrolSpeed", &AISoldierScript::PatrolSpeed);
    t.Field("ShootDistance", &AISoldierScript::ShootDistance);
    t.Field("PatrolPoints", &AISoldierScript::PatrolPoints);
    t.Field("health", &AISoldierScript::health);
    t.Field("healthFill", &AISoldierScript::healthFill);
    t.Field("RagdollParent", &AISoldierScript::RagdollParent);
    t.Field("Target", &AISoldierScript::Target);
    t.Field("AISoldierState", &AISoldierScript::AISoldierState);
    t.Field("EW", &AISoldierScript::EW);
    t.Field("OnEnemyDeathEvents", &AISoldierScript::OnEnemyDeathEvents);
    t.Field("AllowShoot", &AISoldierScript::AllowShoot);
    t.ReadOnly("x", &AISoldierScript::x);
    t.ReadOnly("bullCount", &AISoldierScript::bullCount);
    t.ReadOnly("i", &AISoldierScript::i);
    t.Method("DetectPlayer", &AISoldierScript::DetectPlayer);
    t.Method("OnGetHit", &AISoldierScript::OnGetHit);
    t.Method("OnDeath", &AISoldierScript::OnDeath);
    t.Method("setRagdollOn", &AISoldierScript::setRagdollOn);
    t.Method("setRagdollOff", &AISoldierScript::setRagdollOff);
    t.Method("PlayFootstepSound", &AISoldierScript::PlayFootstepSound);
    t.Method("Shoot", &AISoldierScript::Shoot);
    t.Method("resetAllowShoot", &AISoldierScript::resetAllowShoot);
    t.Routine("MultipleFires", &AISoldierScript::MultipleFires);
    t.Routine("Patrol", &AISoldierScript::Patrol);
}

void AISoldierScript::PlayFootstepSound() {
    // Does nothing by design: a soldier's footfalls call its CreatureVoice's PlayStep directly, as
    // every creature's do; this stays callable for clip events that still name it.
}

void AISoldierScript::Start() {
    if (auto* gcs = LevelControllerLookup::Get(GCS, *this); gcs && !ChosenBy(*gcs)) gcs->TotalEnemies += 1;
    AISoldierState = SoldierState::patrol;
    StartCoroutine("Patrol");
}

bool AISoldierScript::ChosenBy(const GameControllerScript& gcs) const {
    // A soldier of the level's selection is already in its total: counting it again would
    // leave the level a kill short of completion for every soldier.
    const GameObject* self = gameObject();
    return std::any_of(gcs.EnemiesSelected.begin(), gcs.EnemiesSelected.end(),
                       [self](const Ref<GameObject>& chosen) { return chosen.get() == self; });
}

Transform* AISoldierScript::PlayerPlacement() {
    auto* gcs = LevelControllerLookup::Get(GCS, *this);
    return gcs ? Required(gcs->Player, *this, "the game controller's Player") : nullptr;
}

void AISoldierScript::SetWalkTarget(Transform* target) {
    Target = target;
    if (auto* control = Required(AICC, *this, "AICC")) control->SetTarget(target);
}

void AISoldierScript::SetSpeed(float speed) {
    if (auto* agent = Required(NMA, *this, "NMA")) agent->speed = speed;
}

void AISoldierScript::FixedUpdate() {
    switch (AISoldierState) {
        case SoldierState::dead: return SetSpeed(0.0f);
        case SoldierState::attack:
            SetSpeed(0.0f);
            if (ReadyToFire()) {
                if (AllowShoot) Shoot();
            } else {
                AISoldierState = SoldierState::chase;
            }
            return;
        case SoldierState::chase: return ChaseStep();
        case SoldierState::patrol: return;
    }
}

void AISoldierScript::ChaseStep() {
    SetSpeed(PatrolSpeed);
    Transform* player = PlayerPlacement();
    if (!player) return;
    SetWalkTarget(player);
    if (ReadyToFire()) AISoldierState = SoldierState::attack;
}

bool AISoldierScript::InShootDistance(float range) {
    Transform* player = PlayerPlacement();
    return player && glm::distance(transform()->position(), player->position()) < range;
}

bool AISoldierScript::ReadyToFire() { return InShootDistance(ShootDistance) && HasLineOfFire(); }

bool AISoldierScript::HasLineOfFire() {
    Transform* target = FireTarget();
    if (!target) return false;
    const glm::vec3 body = transform()->position();
    const Transform* muzzle = EW ? EW->BulletPosition.get() : nullptr;
    const glm::vec3 gun = muzzle ? muzzle->position() : body + glm::vec3(0, EnemyWeapon::kPlayerChest, 0);
    // From its own axis to the muzzle too: a gun poking through the wall it leans on would
    // otherwise see past it.
    const glm::vec3 core{body.x, gun.y, body.z};
    const int walls = EnemySight::DefaultObstacles();
    return EnemySight::ClearBetween(core, gun, walls, nullptr, transform()) &&
           EnemySight::ClearBetween(gun, FirePoint(*target), walls, target, transform());
}

Transform* AISoldierScript::FireTarget() { return PlayerPlacement(); }

glm::vec3 AISoldierScript::FirePoint(const Transform& target) { return EnemyWeapon::AimAt(target); }

glm::vec3 AISoldierScript::AimPoint() {
    Transform* player = PlayerPlacement();
    return player ? player->position() : transform()->position() + transform()->forward();
}

void AISoldierScript::FireOnce() {
    // A burst breaks off when the player steps behind cover.
    if (!HasLineOfFire()) return;
    if (auto* weapon = Required(EW, *this, "EW")) weapon->Fire();
}

void AISoldierScript::Shoot() {
    AllowShoot = false;
    Invoke("resetAllowShoot", 1.0f);
    Tween::LookAt(transform(), AimPoint(), 0.5f);
    StartCoroutine(MultipleFires());
}

Routine AISoldierScript::MultipleFires() {
    x = Random::Range(3, 5);
    bullCount = 0;
    while (bullCount < x) {
        ++bullCount;
        FireOnce();
        co_await WaitForSeconds{BullWaitTime};
    }
    co_await NextFrame{};
}

Routine AISoldierScript::Patrol() {
    const bool usable = PatrolPoints.size() >= 2 && PatrolPoints[0] && PatrolPoints[1];
    if (!usable && AISoldierState == SoldierState::patrol) {
        if (!warnedPatrol_)
            Debug::LogError("AISoldierScript on '" + name() +
                            "': needs two patrol points; it stands guard where it is");
        warnedPatrol_ = true;
        co_return;
    }
    while (AISoldierState == SoldierState::patrol) {
        SetWalkTarget(PatrolPoints[static_cast<std::size_t>(i % 2)].get());
        ++i;
        co_await WaitForSeconds{PatrolResetTime};
    }
    co_await NextFrame{};
}

void AISoldierScript::resetAllowShoot() { AllowShoot = true; }

void AISoldierScript::DetectPlayer() {
    // A dead soldier stays dead: a late detection event does not raise it to walk and fire.
    if (AISoldierState != SoldierState::dead) AISoldierState = SoldierState::chase;
}

void AISoldierScript::OnGetHit(float val) {
    if (health <= 0.0f) return;
    AISoldierState = SoldierState::chase;
    health -= val;
    if (healthFill) healthFill->fillAmount = std::clamp(health / 100.0f, 0.0f, 1.0f);
    if (val == 100.0f && CountsAsEnemy())
        if (auto* gcs = LevelControllerLookup::Get(GCS, *this)) gcs->OnHeadShot();
    if (health <= 0.0f) OnDeath();
}

void AISoldierScript::OnDeath() {
    if (AISoldierState == SoldierState::dead) return;
    AISoldierState = SoldierState::dead;
    if (anim) anim->Play("Death");
    OnEnemyDeathEvents.Invoke();
    if (CountsAsEnemy())
        if (auto* gcs = LevelControllerLookup::Get(GCS, *this)) gcs->OnZombieDeath();
    Destroy(gameObject(), 2.5f);
}

void AISoldierScript::setRagdollOn() { SetRagdoll(true); }
void AISoldierScript::setRagdollOff() { SetRagdoll(false); }

void AISoldierScript::SetRagdoll(bool on) {
    // The pose-less "Ragdoll" state first: a switched-off animator keeps showing its pose, which
    // would put the bones back every frame.
    if (anim && on) anim->Play("Ragdoll");
    if (anim) anim->SetEnabled(!on);
    // A body lying in a heap does not walk: the agent would hold its feet to the mesh and drag
    // the bones back every frame.
    if (NMA) NMA->SetEnabled(!on);
    if (AICC) AICC->SetEnabled(!on);
    Transform* root = Required(RagdollParent, *this, "RagdollParent");
    if (!root) return;
    for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>(true)) {
        body->isKinematic = !on;
        body->useGravity = on;
        if (on) body->WakeUp();
    }
    // The drawn model goes with the bodies: its bones keep their places on the falling parts.
    if (RagdollSkin* skin = GetComponent<RagdollSkin>()) on ? skin->Follow() : skin->Release();
}

}  // namespace uf
