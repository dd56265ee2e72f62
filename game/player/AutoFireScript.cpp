/*
 * Drives the player's shoot input from what lies in the middle of the view. Start takes the player
 * and fills in the controller and camera if they are unset; each FixedUpdate then releases the
 * input and presses it again only if IsEnemy accepts the object the ray struck. Toggle_Changed
 * switches this on and off, and on switching off sets the input from the shoot buttons.
 */
#include "game/player/AutoFireScript.h"

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "game/level/GameControllerScript.h"
#include "kits/fps/FPSButton.h"
#include "kits/fps/FPSPlayerController.h"

namespace uf {

UF_REGISTER(AutoFireScript, Behaviour) {
    t.Field("GCS", &AutoFireScript::GCS);
    t.Field("AutoFire", &AutoFireScript::AutoFire);
    t.Field("Cam", &AutoFireScript::Cam);
    t.Method("Toggle_Changed", &AutoFireScript::Toggle_Changed);
}

namespace {

// The enemies' components, found by their registered names: the level may hold any of them.
const Component* Carries(const GameObject& go, const char* typeName) {
    // A name that is not registered counts as a component the object does not carry, not as an
    // error.
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    return type ? go.GetComponent(*type) : nullptr;
}

bool CarriesInParent(const GameObject& go, const char* typeName) {
    // The walk starts at the object itself and climbs to the root, so a hit on a child collider
    // still finds a component higher up.
    for (const Transform* t = go.transform(); t; t = t->parent())
        if (Carries(*t->gameObject(), typeName)) return true;
    return false;
}

}  // namespace

void AutoFireScript::Toggle_Changed(bool newVal) {
    const bool wasOn = AutoFire;
    AutoFire = newVal;
    // Switching off hands the trigger back to the fire button as the finger holds it now.
    FPSPlayerController* player = player_.get();
    // Only a change from on to off goes further. Switching on leaves the input to the next
    // FixedUpdate, and a repeated "off" must not overwrite what the player is doing.
    if (!wasOn || newVal || !player) return;
    bool held = false;
    // One held shoot button is enough; with none held the trigger is released, so a press left by
    // the last FixedUpdate does not linger.
    for (const FPSButton* button : FindObjectsOfType<FPSButton>())
        held = held || (button->action == FPSButtonAction::Shoot && button->isHeld());
    player->inputs.shootInput = held;
}

void AutoFireScript::Start() {
    if (!GCS) GCS = FindObjectOfType<GameControllerScript>();
    if (!Cam) Cam = Camera::main();
    player_ = FPSPlayerController::Instance;
    if (!player_) Debug::LogError("AutoFireScript: no player controller in the scene");
}

bool AutoFireScript::IsEnemy(const GameObject& target, const glm::vec3& playerPosition) {
    const bool zombieTag = target.CompareTag("KrelZombie");
    // The limit is strict and measured from the player, not the camera: a head at 14.9 counts, one
    // at exactly 15 does not.
    const bool nearHead = glm::distance(playerPosition, target.transform()->position()) < kHeadRange;
    // This is the only test that searches the parents; the others need the component on the struck
    // object itself.
    if (zombieTag && CarriesInParent(target, "ZombieDogAIController")) return true;
    if (zombieTag && Carries(target, "ZombieHead") && nearHead) return true;
    if (zombieTag && Carries(target, "ZombieAI")) return true;
    if (target.CompareTag("Turret") && Carries(target, "Turret")) return true;
    // The projectile is known by its component alone, whatever its tag.
    if (Carries(target, "TurretProjectile")) return true;
    if (zombieTag && Carries(target, "AISoldierScript")) return true;
    return zombieTag && Carries(target, "AISoldierHead") && nearHead;
}

void AutoFireScript::FixedUpdate() {
    FPSPlayerController* player = player_.get();
    if (!AutoFire || !player) return;
    const Camera* cam = Cam.get();
    if (!cam) {
        Debug::LogError("AutoFireScript: Cam is not set");
        return;
    }
    // Viewport coordinates run from 0 to 1, so 0.5, 0.5 is the centre at every screen size.
    const Ray ray = cam->ViewportPointToRay({0.5f, 0.5f});
    // Objects on other layers neither set off the trigger nor block the ray.
    const int mask = LayerMask::GetMask({"KrelZombie", "Default", "Target", "Obstacle", "CutScene"});
    RaycastHit hit;
    bool& trigger = player->inputs.shootInput;
    // Released before the cast, so that the early return on a miss leaves it released; the
    // reference writes straight into the player's inputs.
    trigger = false;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kRange, mask) || !hit.collider) return;
    // Head distance is taken from the game controller's Player when that is set, otherwise from
    // the player controller's own transform.
    const Transform* from = GCS && GCS->Player ? GCS->Player.get() : player->transform();
    trigger = IsEnemy(*hit.collider->gameObject(), from->position());
}

}  // namespace uf
