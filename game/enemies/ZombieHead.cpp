/*
 * Passes a hit on the head to the level and arms the head's collider. Start schedules
 * ResetCollider by its registered name; OnHeadShot hides the Head object, then calls the
 * controller that LevelControllerLookup finds for it.
 */
#include "game/enemies/ZombieHead.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/enemies/LevelControllerLookup.h"
#include "game/level/GameControllerScript.h"

namespace uf {

UF_REGISTER(ZombieHead, Behaviour) {
    t.Field("GCS", &ZombieHead::GCS);
    t.Field("Head", &ZombieHead::Head);
    t.Field("isDogHead", &ZombieHead::isDogHead);
    t.Method("ResetCollider", &ZombieHead::ResetCollider);
    t.Method("OnHeadShot", &ZombieHead::OnHeadShot);
}

void ZombieHead::Start() { Invoke("ResetCollider", 2.0f); }

void ZombieHead::ResetCollider() {
    if (auto* collider = Required(GetComponent<Collider>(), *this, "its collider")) collider->SetEnabled(true);
}

void ZombieHead::OnHeadShot() {
    Debug::Log("OnHeadShot");
    // A missing Head is only logged, so the headshot still reaches the controller below.
    if (Head) Head->SetActive(false);
    else Debug::Log("Head is null");
    if (auto* gcs = LevelControllerLookup::Get(GCS, *this)) gcs->OnHeadShot();
}

}  // namespace uf
