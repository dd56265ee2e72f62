#include "game/player/DestinationScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/player/MoveBetweenPointsHelperScript.h"

namespace uf {

UF_REGISTER(DestinationScript, Behaviour) {
    t.Field("MVPHS", &DestinationScript::MVPHS);
    t.Field("OnPlayerReachEvents", &DestinationScript::OnPlayerReachEvents);
    t.Field("HasReached", &DestinationScript::HasReached);
    t.Field("Enemies", &DestinationScript::Enemies);
    t.Method("SetEnemiesOff", &DestinationScript::SetEnemiesOff);
}

void DestinationScript::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Player") || HasReached) return;
    playerInside_ = other;
    TryArrival();
}

void DestinationScript::OnTriggerExit(Collider* other) {
    if (other && other == playerInside_.get()) playerInside_ = nullptr;
}

// A player standing in the trigger arrives when the walk comes to head here.
void DestinationScript::FixedUpdate() {
    const Collider* inside = playerInside_.get();
    if (HasReached || !inside || !inside->isActiveAndEnabled()) return;
    if (MVPHS && !MVPHS->IsOutOfTurn(*transform())) TryArrival();
}

void DestinationScript::TryArrival() {
    // Without the mover the arrival still counts: the events run and the enemies come.
    MoveBetweenPointsHelperScript* mover = Required(MVPHS, *this, "MVPHS");
    if (mover && mover->IsOutOfTurn(*transform())) return;
    HasReached = true;
    if (mover) mover->OnPlayerReachedCP();
    OnPlayerReachEvents.Invoke();
    const bool test = mover && mover->Test;
    if (!test && Enemies) Enemies->SetActive(true);
    SwitchOffColliders();
}

void DestinationScript::SwitchOffColliders() {
    if (auto* own = GetComponent<Collider>()) own->SetEnabled(false);
    const Transform* self = transform();
    if (self->childCount() == 0) return;
    if (auto* child = self->GetChild(0)->gameObject()->GetComponent<Collider>()) child->SetEnabled(false);
}

void DestinationScript::SetEnemiesOff() {
    if (Enemies) Enemies->SetActive(false);
}

// Arrival is only ever reported by the engine's trigger calls: without a trigger collider on
// this object the player would walk on past the checkpoint for ever.
void DestinationScript::CheckFields(ReadContext& ctx) const {
    bool trigger = false;
    for (const Collider* c : gameObject()->GetComponents<Collider>()) trigger = trigger || c->isTrigger;
    if (!trigger) ctx.Error("DestinationScript needs a trigger collider (isTrigger true) on its object");
}

}  // namespace uf
