#pragma once
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/ObjectTag.h"
#include "engine/physics/PoseWatch.h"
#include "engine/physics/Rigidbody.h"

namespace uf {

class ColliderProxy;

// A rigid body in Bullet: one btRigidBody made of the solid colliders (its parts): the shape of
// the only one, or a compound of them with the centre of mass at their centroid. Triggers and
// meshes ride along as objects of their own. The Bullet body exists from the moment the component does, so velocities
// and forces can be set before the object enters the world.
class BodyProxy {
public:
    // Below this speed (linear and angular) a body may fall asleep: comparable to the
    // conventional sleep threshold (an energy of about 0.005 per unit mass).
    static constexpr float kSleepSpeed = 0.1f;

    BodyProxy(Rigidbody* rigidbody, btDiscreteDynamicsWorld& world);
    ~BodyProxy();
    BodyProxy(const BodyProxy&) = delete;
    BodyProxy& operator=(const BodyProxy&) = delete;

    Rigidbody* rigidbody() const { return rigidbody_; }
    btRigidBody& body() { return *body_; }
    const btRigidBody& body() const { return *body_; }
    const ObjectTag& tag() const { return tag_; }
    bool present() const { return present_; }
    bool kinematic() const { return settings_.kinematic; }
    glm::vec3 scale() const { return scale_; }
    // The body frame at its object's origin (Bullet keeps the body at its centre of mass).
    btTransform ObjectTransform() const;
    // Where the centre of mass sits in the object's own space.
    const btTransform& CenterOfMassFrame() const { return frame_; }
    // Where the centre of mass is by the transform as it stands now.
    glm::vec3 WorldCenterOfMass() const;

    void AddPart(ColliderProxy* part);
    void RemovePart(ColliderProxy* part);
    void PartMoved() { partsMoved_ = true; }
    void AddRider(ColliderProxy* rider) { riders_.push_back(rider); }
    void RemoveRider(ColliderProxy* rider);
    const std::vector<ColliderProxy*>& parts() const { return parts_; }
    const std::vector<ColliderProxy*>& riders() const { return riders_; }

    // In or out of the Bullet world, as the object is active or not.
    void SetPresent(bool present);
    // The component's fields into Bullet; pending moves onto the transform.
    void ApplySettings(float dt, const glm::vec3& gravity);
    // Rebuilds the compound after parts came, went or moved. True when the body moved.
    bool RebuildShape() { return (partsChanged_ || partsMoved_) && Rebuild(); }
    PoseWatch::Change CheckMoved() const;
    bool partsChanged() const { return partsChanged_; }
    // Places the body where its transform is. True when the object's scale changed (the parts
    // must be rebuilt).
    bool FollowTransform(bool teleport = false);
    // After a step: a simulated body that moved writes its transform. True when it did.
    bool WriteTransform();

    std::size_t slot = 0;  // in the world's list
    glm::vec3 preStepVelocity{0.0f};
    std::optional<glm::vec3> pendingPosition;
    std::optional<glm::quat> pendingRotation;

private:
    struct Settings {
        float mass = 1.0f;
        bool kinematic = false;
        bool freezeRotation = false;
        CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
        bool operator==(const Settings&) const = default;
    };
    // Everything ApplySettings reads, raw, to tell cheaply whether anything changed since.
    struct Inputs {
        float mass = 0.0f, drag = 0.0f, angularDrag = 0.0f, dt = 0.0f;
        glm::vec3 gravity{0.0f};
        int layer = 0;
        CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
        bool kinematic = false, useGravity = false, freezeRotation = false;
        bool operator==(const Inputs&) const = default;
    };
    Settings ReadSettings() const;
    void Apply(const Settings& s, float dt, const glm::vec3& gravity);
    bool Rebuild();
    btTransform FrameForParts() const;
    void Reframe(const btTransform& frame);
    void UseShape(btCollisionShape* shape);
    void ApplyKind();
    void Activate();
    void UpdateMass();
    void UpdateContinuous();
    void Readd();

    Rigidbody* rigidbody_;
    btDiscreteDynamicsWorld& world_;
    ObjectTag tag_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<ColliderProxy*> parts_, riders_;
    // The body frame (at the centre of mass) from the object's origin, in world units.
    btTransform frame_ = btTransform::getIdentity();
    glm::vec3 scale_{1.0f};
    PoseWatch watch_;
    Settings settings_;
    btTransform written_ = btTransform::getIdentity();  // the pose last written to the transform
    glm::vec3 damping_{-1.0f};                          // drag, angular drag and step they were set for
    std::optional<Inputs> applied_;                     // what the settings were last applied from
    bool present_ = false;
    bool warnedMass_ = false;
    bool partsChanged_ = false;
    bool partsMoved_ = false;
    bool continuousStale_ = false;  // the shape's box changed: the swept-sphere size follows it
};

}  // namespace uf
