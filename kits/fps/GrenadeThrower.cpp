/*
 * Runs one grenade throw at a time as a coroutine. Update turns a fresh press into Throw, which
 * checks the stock and the template, and ThrowRoutine then times the pin, the release and the
 * recovery. throwing_ bars a second throw and is copied to AmmoManager, where guns read it to hold
 * their fire. Weapon parts hidden for the throw are remembered in hidden_, and EndThrow, reached
 * from the routine's end or from OnDisable, brings them back.
 */
#include "kits/fps/GrenadeThrower.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/ui/Text.h"
#include "kits/fps/AmmoManager.h"
#include "kits/fps/IThrowable.h"
#include "kits/fps/PlayerLink.h"

namespace uf {

Ref<GrenadeThrower> GrenadeThrower::Instance;

UF_REGISTER(GrenadeThrower, Behaviour) {
    t.Field("grenadeTemplate", &GrenadeThrower::grenadeTemplate);
    t.Field("count", &GrenadeThrower::count);
    t.Field("throwForce", &GrenadeThrower::throwForce);
    t.Field("throwLift", &GrenadeThrower::throwLift);
    t.Field("throwTime", &GrenadeThrower::throwTime);
    t.Field("countText", &GrenadeThrower::countText);
    t.Field("throwView", &GrenadeThrower::throwView);
    t.Field("heldGrenade", &GrenadeThrower::heldGrenade);
    t.Field("pinTime", &GrenadeThrower::pinTime);
    t.Field("releaseTime", &GrenadeThrower::releaseTime);
    t.Method("Throw", &GrenadeThrower::Throw);
    t.Method("AddGrenades", &GrenadeThrower::AddGrenades);
}

void GrenadeThrower::CheckFields(ReadContext& ctx) const {
    if (count < 0) {
        PointerScope scope(ctx, "count");
        ctx.Error("count must be 0 or more");
    }
    const GameObject* model = grenadeTemplate.get();
    // An unset template passes this check; Throw reports it when a throw is tried.
    if (model && !model->GetComponent<IThrowable>()) {
        PointerScope scope(ctx, "grenadeTemplate");
        ctx.Error("the grenade template '" + model->name + "' carries no throwable item (ThrowableItem)");
    }
    for (const auto& [field, value] : {std::pair{"pinTime", pinTime}, {"releaseTime", releaseTime}}) {
        // Both bounds are allowed, and a NaN fails the comparison and is reported too.
        if (value >= 0.0f && value <= 10.0f) continue;
        PointerScope scope(ctx, field);
        ctx.Error(std::string(field) + " must be from 0 to 10 seconds");
    }
}

void GrenadeThrower::Awake() { Instance = this; }

void GrenadeThrower::OnDestroy() {
    // Another thrower may have taken over Instance in its Awake; its registration must survive
    // this one's end.
    if (Instance.get() == this) Instance = nullptr;
}

// Switched off mid-throw (the player dies, the level ends): the weapon comes back and the hand
// is free, or no grenade could be thrown again.
void GrenadeThrower::OnDisable() {
    if (throwing_) EndThrow();
}

void GrenadeThrower::Start() { ShowCount(); }

void GrenadeThrower::ShowCount() {
    if (Text* label = countText.get()) label->text = std::to_string(count);
}

void GrenadeThrower::AddGrenades(int amount) {
    // A negative amount takes grenades away, stopping at none: 2 and -5 give 0.
    count = std::max(count + amount, 0);
    ShowCount();
}

void GrenadeThrower::Update() {
    const bool held = PlayerLink::Input().throwItemInput;
    // Only the change from released to held throws, so keeping the input down throws once.
    if (held && !held_) Throw();
    held_ = held;
    if (throwing_ && throwView.get()) HideWeaponInHand();  // a weapon changed to mid-throw stays away
}

// Does nothing during a throw or with an empty stock. The grenade is not paid for here but in
// Release, once a copy exists.
void GrenadeThrower::Throw() {
    if (throwing_ || count <= 0) return;
    const GameObject* model = grenadeTemplate.get();
    if (!model || !model->GetComponent<IThrowable>()) {
        Debug::LogError("GrenadeThrower on '" + name() + "': no grenade template with a throwable item");
        return;
    }
    StartCoroutine(ThrowRoutine());
}

// With the default times the grenade leaves 0.35 + 0.2 = 0.55 seconds after the start and the hand
// is free 0.5 seconds later. Without a throw view both first waits are skipped. Negative times
// count as zero.
Routine GrenadeThrower::ThrowRoutine() {
    SetThrowing(true);
    if (GameObject* view = throwView.get()) {
        TakeUpGrenade(*view);
        hand_.PlayClipOver(*view, "pin", pinTime);
        co_await WaitForSeconds{std::max(pinTime, 0.0f)};
        hand_.PlayClip(*view, "throw");
        co_await WaitForSeconds{std::max(releaseTime, 0.0f)};
    }
    Release();
    co_await WaitForSeconds{std::max(throwTime, 0.0f)};
    EndThrow();
}

void GrenadeThrower::Release() {
    // The held grenade goes out of sight even when the checks below stop the real one from
    // leaving.
    if (GameObject* inHand = heldGrenade.get()) inHand->SetActive(false);
    const GameObject* model = grenadeTemplate.get();
    if (count <= 0 || !model || !model->GetComponent<IThrowable>()) return;  // taken away mid-throw
    const Camera* cam = Camera::main();
    // Without a main camera the throw starts from this object and follows its facing.
    const Transform* from = cam ? cam->transform() : transform();
    GameObject* grenade =
        ObjectCloner::Instantiate(*model, from->position() + from->forward() * 0.6f, from->rotation());
    if (!grenade) return;
    // Switched on explicitly, so the template itself may be kept inactive.
    grenade->SetActive(true);
    if (Rigidbody* body = grenade->GetComponent<Rigidbody>()) {
        // A kinematic body is not moved by its velocity, so this comes first. With a level view
        // and the defaults the grenade starts at 15 forward and 3 up.
        body->isKinematic = false;
        body->SetVelocity(from->forward() * throwForce + glm::vec3(0.0f, throwLift, 0.0f));
    }
    // Paid only after the copy was made, so a failed copy costs no grenade.
    --count;
    ShowCount();
    grenade->GetComponent<IThrowable>()->OnThrown(PlayerLink::Controller());
}

void GrenadeThrower::TakeUpGrenade(GameObject& view) {
    HideWeaponInHand();
    if (GameObject* inHand = heldGrenade.get()) inHand->SetActive(true);
    view.SetActive(true);
}

// The weapon in hand is its object's children (its model, the arms holding it): they go out of
// sight while the hand holds a grenade, and only those that were in sight come back.
void GrenadeThrower::HideWeaponInHand() {
    const AmmoManager* ammo = AmmoManager::Instance.get();
    GameObject* weapon = ammo ? ammo->currentWeapon.get() : nullptr;
    if (!weapon || weapon == throwView.get()) return;
    // Walks a copy of the child list, so a change to the hierarchy while parts are switched off
    // cannot upset the loop. Parts already off are skipped, which keeps hidden_ free of duplicates
    // when Update calls this every frame.
    for (Transform* child : std::vector<Transform*>(weapon->transform()->Children())) {
        GameObject* part = child->gameObject();
        if (!part->activeSelf() || part == throwView.get()) continue;
        part->SetActive(false);
        hidden_.emplace_back(part);
    }
}

// Also works when nothing was hidden. Parts destroyed during the throw are skipped, and the list
// is emptied so the next throw does not bring back old parts.
void GrenadeThrower::EndThrow() {
    if (GameObject* view = throwView.get()) view->SetActive(false);
    for (const Ref<GameObject>& part : hidden_)
        if (GameObject* p = part.get()) p->SetActive(true);
    hidden_.clear();
    SetThrowing(false);
}

void GrenadeThrower::SetThrowing(bool on) {
    throwing_ = on;
    if (AmmoManager* ammo = AmmoManager::Instance.get()) ammo->isThrowing = on;
}

}  // namespace uf
