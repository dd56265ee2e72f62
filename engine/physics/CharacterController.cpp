/*
 * Turns a requested motion into a swept move of an upright capsule. Move validates its input,
 * syncs the world, fills a CharacterMotor::Setup from the fields and the object's scale, and
 * applies the travel the motor reports to the transform. The grounded state and memo_ carry over
 * from one call to the next, so the order of moves matters. An early return leaves velocity, flags
 * and grounded state as the last completed move set them.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(CharacterController, Collider) {
    t.Field("radius", &CharacterController::radius);
    t.Field("height", &CharacterController::height);
    t.Field("center", &CharacterController::center);
    t.Field("slopeLimit", &CharacterController::slopeLimit);
    t.Field("stepOffset", &CharacterController::stepOffset);
    t.Field("skinWidth", &CharacterController::skinWidth);
    t.Field("notPushedBy", &CharacterController::notPushedBy);
}

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Negative, infinite and NaN values all become 0, so a bad field cannot reach the sweeps.
float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }
}  // namespace

ShapeDesc CharacterController::Desc() const { return {ShapeDesc::Kind::Capsule, center, {radius, height, 0}, 1, {}}; }

void CharacterController::CheckFields(ReadContext& ctx) const {
    for (std::size_t i = 0; i < notPushedBy.size(); ++i)
        if (LayerMask::NameToLayer(notPushedBy[i]) < 0) {
            PointerScope list(ctx, "notPushedBy");
            PointerScope item(ctx, i);
            ctx.Error("no layer named \"" + notPushedBy[i] + "\"");
        }
}

int CharacterController::PushMask() {
    // Layer names are resolved again only when the list differs from the cached copy; both start
    // empty, matching the initial mask of all layers.
    if (notPushedBy != pushNames_) {
        pushNames_ = notPushedBy;
        // The field lists layers that do not push, while the motor wants those that do, hence the
        // complement.
        pushMask_ = ~LayerMask::GetMask(notPushedBy);
    }
    return pushMask_;
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
    if (!isActiveAndEnabled()) {
        Debug::LogError("CharacterController.Move called on inactive controller '" + name() + "'");
        return CollisionFlags::None;
    }
    if (!Finite(motion)) {
        Debug::LogError("CharacterController.Move on '" + name() + "': the motion is not a finite number");
        return CollisionFlags::None;
    }
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!world) return CollisionFlags::None;
    world->SyncForQueries();
    const ColliderProxy* p = proxy();
    if (!p || !p->object()) {  // its fields make no capsule (an error was logged): it moves freely
        transform()->SetPosition(transform()->position() + motion);
        return CollisionFlags::None;
    }
    const glm::vec3 scale = glm::abs(transform()->lossyScale());
    CharacterMotor::Setup setup;
    // The larger horizontal scale sets the radius: 0.5 under a scale of (2, 1, 3) gives 1.5.
    // Height follows y alone.
    setup.radius = std::abs(radius) * std::max(scale.x, scale.z);
    setup.height = std::abs(height) * scale.y;
    setup.skinWidth = NonNegative(skinWidth);
    setup.stepOffset = NonNegative(stepOffset);
    setup.slopeLimit = std::isfinite(slopeLimit) ? std::clamp(slopeLimit, 0.0f, 90.0f) : 45.0f;
    setup.layer = CollisionRules::ClampLayer(gameObject()->layer);
    setup.pushedBy = PushMask();
    setup.self = p->object();
    setup.owner = transform();
    CharacterMotor motor(*world, setup);
    // The motor works on the capsule's centre, not the object's position, so only the difference
    // between start and result is applied to the transform.
    const glm::vec3 start = ToGlm(p->WorldTransform().getOrigin());
    const CharacterMotor::Result result = motor.Move(start, motion, grounded_, &memo_);
    const glm::vec3 moved = result.centre - start;
    if (moved != glm::vec3(0.0f)) {  // standing still: its object and capsule are where they were
        transform()->SetPosition(transform()->position() + moved);
        world->ControllerMoved(this);
    }
    const float dt = Time::deltaTime();
    // Uses the distance achieved, not the one requested: 0.1 units in 0.02 s gives 5 per second. A
    // zero time step gives zero velocity instead of a division by zero.
    velocity_ = dt > 0.0f ? moved / dt : glm::vec3(0.0f);
    flags_ = result.flags;
    // Fed to the next Move, where the motor steps up ledges and snaps down only if this is set.
    grounded_ = HasFlag(flags_, CollisionFlags::Below);
    return flags_;
}

}  // namespace uf
