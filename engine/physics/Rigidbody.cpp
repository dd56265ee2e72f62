/*
 * Passes velocities, forces and sleep requests on to the Bullet body behind proxy_, joining the
 * physics world on attachment and leaving it on destruction. Without a proxy, velocities read as
 * zero and forces are dropped, while moves go straight to the transform. Calls that change the
 * motion are ignored for kinematic bodies, and they wake the body, except for Sleep.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(Rigidbody, Component) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("collisionDetection", &Rigidbody::collisionDetection);
    t.Field("freezeRotation", &Rigidbody::freezeRotation);
    t.Method("WakeUp", &Rigidbody::WakeUp);
    t.Method("Sleep", &Rigidbody::Sleep);
}

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Rigidbody::OnAttached() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->AddRigidbody(this);
}

Rigidbody::~Rigidbody() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveRigidbody(this);
}

glm::vec3 Rigidbody::velocity() const { return proxy_ ? ToGlm(proxy_->body().getLinearVelocity()) : glm::vec3(0.0f); }

void Rigidbody::SetVelocity(const glm::vec3& value) {
    if (!proxy_ || proxy_->kinematic() || !Finite(value)) return;
    proxy_->body().setLinearVelocity(ToBt(value));
    // Setting a velocity does not wake a sleeping Bullet body by itself, so it would not move
    // without this.
    proxy_->body().activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return proxy_ ? ToGlm(proxy_->body().getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    if (!proxy_ || proxy_->kinematic() || !Finite(value)) return;
    proxy_->body().setAngularVelocity(ToBt(value));
    proxy_->body().activate(true);
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    return proxy_ ? proxy_->WorldCenterOfMass() : transform()->position();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!proxy_ || proxy_->kinematic()) return;
    if (!Finite(force)) {
        Debug::LogError("Rigidbody.AddForce on '" + name() + "': the force is not a finite number");
        return;
    }
    btRigidBody& body = proxy_->body();
    // For a mass of 2, a value of 10 and a step of 0.02 s, the speed gained before damping is 0.1
    // with Force, 0.2 with Acceleration, 5 with Impulse and 10 with VelocityChange. The first two
    // build up in Bullet until the step; the last two change the velocity at once.
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: body.applyCentralForce(ToBt(force) * body.getMass()); break;
        case ForceMode::Impulse: body.applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + ToBt(force)); break;
    }
    body.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    const glm::vec3 centre = worldCenterOfMass();
    const float distance = glm::length(centre - explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // Linear falloff: at distance 4 of radius 10 the factor is 0.6, and 0 at the edge. A radius of
    // zero or less means no limit and full strength everywhere.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // The modifier lowers the origin for the direction only, which tilts the push upwards;
    // distance and falloff still use the real position.
    const glm::vec3 away = centre - (explosionPosition - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    // With the centre on the origin there is no direction to normalise, so the push goes straight
    // up instead of dividing by zero.
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    // Only stored here, so the transform does not change yet and a second call before it is taken
    // up replaces the first.
    if (proxy_) proxy_->pendingPosition = position;
    else transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (proxy_) proxy_->pendingRotation = rotation;
    else transform()->SetRotation(rotation);
}

bool Rigidbody::isSleeping() const {
    return proxy_ && proxy_->present() && proxy_->body().getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (proxy_ && !proxy_->kinematic()) proxy_->body().activate(true);
}

void Rigidbody::Sleep() {
    if (!proxy_ || proxy_->kinematic()) return;
    btRigidBody& body = proxy_->body();
    // Velocities are cleared first, or the body would resume its old motion on waking.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

}  // namespace uf
