/*
 * Turns one collider's settings and transform into a Bullet shape and keeps that shape where the
 * transform or the rigid body puts it. Place builds the shape, then either hands it to the body as
 * a part or wraps it in a collision object; FollowTransform and FollowBody move it afterwards, and
 * Detach undoes either placing. They share local_, which ComputeLocal writes and which is
 * multiplied by the body's pose to get a world pose. Place has to run again when FollowTransform
 * returns false or SettingsChanged returns true.
 */
#include "engine/physics/ColliderProxy.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/ShapeFactory.h"

namespace uf {

ColliderProxy::ColliderProxy(Collider* collider, btCollisionWorld& world, TriangleMeshes& meshes)
    : collider_(collider), transform_(collider->transform()), world_(world), meshes_(meshes) {
    tag_.collider = this;
}

ColliderProxy::~ColliderProxy() { Detach(); }

// A part has no object of its own, so its pose is worked out from the body; without object or
// body, local_ is itself the world pose.
btTransform ColliderProxy::WorldTransform() const {
    if (object_) return object_->getWorldTransform();
    if (part_ && body_) return body_->ObjectTransform() * local_;
    return local_;
}

void ColliderProxy::Report(const std::string& problem) {
    if (problem == reported_) return;
    reported_ = problem;
    Debug::LogError(collider_->GetTypeInfo().name + " on '" + collider_->name() + "': " + problem);
}

// The collider's pose in its body's frame (or the world), and its lossy scale there.
bool ColliderProxy::ComputeLocal(glm::vec3& scale) {
    const Pose pose = RelativePose(transform_, stop_);
    if (!pose.IsFinite()) {
        Report("its transform is not a finite number; it takes no part in physics until it is");
        return false;
    }
    const glm::vec3 bodyScale = body_ ? body_->scale() : glm::vec3(1.0f);
    // A Bullet transform carries no scale, so the body's scale goes into both shape size and
    // offset: with body scale 2, an identity pose and centre (0, 1, 0), the shape is built at
    // scale 2 and sits at (0, 2, 0).
    scale = pose.scale * bodyScale;
    // A character controller stands upright whatever its object's rotation.
    const glm::quat rotation = controller_ ? glm::quat(1, 0, 0, 0) : glm::normalize(pose.rotation);
    local_ = ToBt(bodyScale * pose.Apply(desc_.center), rotation);
    return true;
}

void ColliderProxy::Place(BodyProxy* body, bool controller) {
    // Must come before body_ is overwritten, since Detach unregisters from the old body.
    Detach();
    desc_ = collider_->Desc();
    controller_ = controller;
    body_ = body;
    stop_ = body ? body->rigidbody()->transform() : nullptr;
    watch_.Take(transform_, stop_);
    tag_.trigger = !controller && collider_->isTrigger;
    tag_.layer = CollisionRules::ClampLayer(collider_->gameObject()->layer);
    glm::vec3 scale(1.0f);
    std::string problem;
    // When ComputeLocal fails it has reported the reason itself; problem stays empty, so nothing
    // more is logged below.
    if (ComputeLocal(scale)) shape_ = ShapeFactory::Build(desc_, scale, meshes_, problem);
    scale_ = scale;
    if (!shape_) {
        if (!problem.empty()) Report(problem + "; it takes no part in physics");
        // The body was not told of this collider, so a later Detach must not ask it to remove
        // anything.
        body_ = nullptr;
        return;
    }
    // After a successful build the same problem may be logged again if it returns.
    reported_.clear();
    shape_->setUserPointer(this);
    if (body && !tag_.trigger && desc_.kind != ShapeDesc::Kind::Mesh) {
        part_ = true;
        body->AddPart(this);
        return;
    }
    if (body && desc_.kind == ShapeDesc::Kind::Mesh && !tag_.trigger && !body->kinematic())
        Report("a mesh collider cannot be simulated; it rides on its rigid body as a fixed surface");
    MakeObject(controller);
    if (body) body->AddRider(this);
}

void ColliderProxy::MakeObject(bool controller) {
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setUserPointer(&tag_);
    tag_.ShapeChanged();
    object_->setFriction(CollisionRules::kFriction);
    int flags = tag_.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (body_) {
        tag_.role = ObjectTag::Role::Rider;
        tag_.group = body_;
    } else {
        tag_.role = controller ? ObjectTag::Role::Controller : ObjectTag::Role::Static;
        tag_.group = nullptr;
    }
    flags |= tag_.role == ObjectTag::Role::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                  : btCollisionObject::CF_KINEMATIC_OBJECT;
    object_->setCollisionFlags(flags);
    object_->setWorldTransform(body_ ? body_->ObjectTransform() * local_ : local_);
    // Static objects sleep: Bullet then leaves their bounds alone and the world moves them when
    // their transform moves. Moving ones stay awake so pairs with them are always looked at.
    object_->forceActivationState(tag_.role == ObjectTag::Role::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    // Every group and mask bit is set, so Bullet's own bit test rejects no pair.
    world_.addCollisionObject(object_.get(), -1, -1);
}

void ColliderProxy::Detach() {
    if (part_ && body_) body_->RemovePart(this);
    if (object_) {
        // The world lets go of the object before it is freed, and the shape goes last because the
        // object points to it.
        world_.removeCollisionObject(object_.get());
        if (body_) body_->RemoveRider(this);
        object_.reset();
    }
    shape_.reset();
    body_ = nullptr;
    part_ = false;
}

PoseWatch::Change ColliderProxy::CheckMoved() const { return watch_.Check(transform_, stop_); }

bool ColliderProxy::FollowTransform() {
    watch_.Take(transform_, stop_);
    if (!shape_) return false;
    glm::vec3 scale;
    // True here means no new placing is needed: the shape stays at its last finite pose.
    if (!ComputeLocal(scale)) return true;
    // The scale is built into the shape, so moving alone cannot follow it. local_ already holds
    // the new pose, but nothing has been moved yet.
    if (ScalesDiffer(scale, scale_)) return false;
    if (part_) body_->PartMoved();
    else SetObjectTransform(body_ ? body_->ObjectTransform() * local_ : local_);
    return true;
}

void ColliderProxy::FollowBody() {
    if (object_ && body_) SetObjectTransform(body_->ObjectTransform() * local_);
}

void ColliderProxy::SetObjectTransform(const btTransform& world) {
    object_->setWorldTransform(world);
    // Refreshes the broadphase bounds at once, so queries find the object at its new place.
    world_.updateSingleAabb(object_.get());
}

bool ColliderProxy::SettingsChanged() const {
    // Same rule as in Place; otherwise a controller with isTrigger set would count as changed on
    // every check.
    const bool trigger = !controller_ && collider_->isTrigger;
    return trigger != tag_.trigger || CollisionRules::ClampLayer(collider_->gameObject()->layer) != tag_.layer ||
           !collider_->Matches(desc_);
}

}  // namespace uf
