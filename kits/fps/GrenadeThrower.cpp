#include "kits/fps/GrenadeThrower.h"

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
    t.Method("Throw", &GrenadeThrower::Throw);
    t.Method("AddGrenades", &GrenadeThrower::AddGrenades);
}

void GrenadeThrower::CheckFields(ReadContext& ctx) const {
    if (count < 0) {
        PointerScope scope(ctx, "count");
        ctx.Error("count must be 0 or more");
    }
    const GameObject* model = grenadeTemplate.get();
    if (model && !model->GetComponent<IThrowable>()) {
        PointerScope scope(ctx, "grenadeTemplate");
        ctx.Error("the grenade template '" + model->name + "' carries no throwable item (ThrowableItem)");
    }
}

void GrenadeThrower::Awake() { Instance = this; }

void GrenadeThrower::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void GrenadeThrower::Start() { ShowCount(); }

void GrenadeThrower::ShowCount() {
    if (Text* label = countText.get()) label->text = std::to_string(count);
}

void GrenadeThrower::AddGrenades(int amount) {
    count = std::max(count + amount, 0);
    ShowCount();
}

void GrenadeThrower::Update() {
    const bool held = PlayerLink::Input().throwItemInput;
    if (held && !held_) Throw();
    held_ = held;
}

void GrenadeThrower::Throw() {
    if (throwing_ || count <= 0) return;
    const GameObject* model = grenadeTemplate.get();
    if (!model || !model->GetComponent<IThrowable>()) {
        Debug::LogError("GrenadeThrower on '" + name() + "': no grenade template with a throwable item");
        return;
    }
    const Camera* cam = Camera::main();
    const Transform* from = cam ? cam->transform() : transform();
    GameObject* grenade =
        ObjectCloner::Instantiate(*model, from->position() + from->forward() * 0.6f, from->rotation());
    if (!grenade) return;
    grenade->SetActive(true);
    if (Rigidbody* body = grenade->GetComponent<Rigidbody>()) {
        body->isKinematic = false;
        body->SetVelocity(from->forward() * throwForce + glm::vec3(0.0f, throwLift, 0.0f));
    }
    --count;
    ShowCount();
    grenade->GetComponent<IThrowable>()->OnThrown(PlayerLink::Controller());
    StartCoroutine(Busy());
}

Routine GrenadeThrower::Busy() {
    throwing_ = true;
    if (AmmoManager* ammo = AmmoManager::Instance.get()) ammo->isThrowing = true;
    co_await WaitForSeconds{throwTime};
    throwing_ = false;
    if (AmmoManager* ammo = AmmoManager::Instance.get()) ammo->isThrowing = false;
}

}  // namespace uf
