#include "engine/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(CharacterJoint, Behaviour) {
    t.Field("connectedBody", &CharacterJoint::connectedBody);
    t.Field("anchor", &CharacterJoint::anchor);
    t.Field("swingLimit", &CharacterJoint::swingLimit);
    t.Field("twistLimit", &CharacterJoint::twistLimit);
}

namespace {

bool InWorld(btDiscreteDynamicsWorld& world, const btTypedConstraint* joint) {
    for (int i = 0; i < world.getNumConstraints(); ++i)
        if (world.getConstraint(i) == joint) return true;
    return false;
}

// The socket as seen from one body: its place and the joint's axes in the body's centre-of-mass
// frame (Bullet's frame for a body), from where the object and the socket stand now.
btTransform SocketFrame(const BodyProxy& body, const Transform& object, const glm::vec3& socket,
                        const glm::quat& axes) {
    const btTransform inObject = ToBt(object.InverseTransformPoint(socket), glm::inverse(object.rotation()) * axes);
    return body.CenterOfMassFrame().inverse() * inObject;
}

}  // namespace

CharacterJoint::~CharacterJoint() { Disconnect(); }

void CharacterJoint::OnDisable() {
    Disconnect();
    stepsSeen_ = 0;
}

void CharacterJoint::FixedUpdate() {
    if (joint_) {
        if (!connectedBody || !connectedBody->proxy_) Disconnect();
        return;
    }
    if (++stepsSeen_ >= 2) Connect();
}

void CharacterJoint::Connect() {
    auto* own = GetComponent<Rigidbody>();
    Rigidbody* other = connectedBody.get();
    PhysicsWorld* world = PhysicsWorld::Find();
    if (!own || !other || !own->proxy_ || !other->proxy_ || !world) {
        if (!warned_)
            Debug::LogError("CharacterJoint on \"" + gameObject()->name +
                            "\": " + (own ? "no connectedBody to join" : "no Rigidbody on its object"));
        warned_ = true;
        return;
    }
    const glm::vec3 socket = transform()->TransformPoint(anchor);
    // Twist about the line from the socket to this bone's centre, swing away from it.
    glm::vec3 along = transform()->position() - socket;
    if (glm::dot(along, along) < 1e-8f) along = transform()->up();
    const glm::quat axes = glm::quat(glm::vec3(1, 0, 0), glm::normalize(along));
    const btTransform frameA = SocketFrame(*own->proxy_, *transform(), socket, axes);
    const btTransform frameB = SocketFrame(*other->proxy_, *other->transform(), socket, axes);
    joint_ = std::make_unique<btConeTwistConstraint>(own->proxy_->body(), other->proxy_->body(), frameA, frameB);
    joint_->setLimit(glm::radians(swingLimit), glm::radians(swingLimit), glm::radians(twistLimit));
    world->Bullet().addConstraint(joint_.get(), true);
}

void CharacterJoint::Disconnect() {
    if (!joint_) return;
    PhysicsWorld* world = PhysicsWorld::Find();
    // A body that went first took the joint out of the world with it.
    if (world && InWorld(world->Bullet(), joint_.get())) world->Bullet().removeConstraint(joint_.get());
    joint_.reset();
}

}  // namespace uf
