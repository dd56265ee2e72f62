/*
 * Keeps one Bullet rigid body in step with a Rigidbody component and its object's transform. Added
 * or moved parts are only noted at first, and RebuildShape carries them into Bullet later;
 * ApplySettings does the same for changed fields. Poses go both ways: FollowTransform takes the
 * object's pose to the body, and WriteTransform brings a simulated body's pose back after a step.
 * Both rest on frame_, the offset from the object's origin to the centre of mass: body pose =
 * object pose * frame_. A change of frame_ must therefore move the body too.
 */
#include "engine/physics/BodyProxy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/CollisionRules.h"

namespace uf {

namespace {
// Bullet reads a mass of 0 as immovable, so zero and negative masses are raised to this.
constexpr float kMinMass = 1e-7f;

btTransform Offset(const btVector3& v) { return btTransform(btQuaternion::getIdentity(), v); }

// Drag as conventionally defined slows by 1 / (1 + drag * dt) per step; Bullet damps by
// (1 - d) ^ dt.
float DampingFor(float drag, float dt) {
    if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
    // With a drag of 1 and a step of 0.02 this gives 1 - 1.02 ^ -50, about 0.63; Bullet's 0.37 ^
    // 0.02 then slows the body by 1 / 1.02 per step.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}
}  // namespace

BodyProxy::BodyProxy(Rigidbody* rigidbody, btDiscreteDynamicsWorld& world)
    : rigidbody_(rigidbody), world_(world), compound_(std::make_unique<btCompoundShape>()) {
    tag_.role = ObjectTag::Role::Body;
    tag_.body = this;
    tag_.group = this;
    tag_.layer = CollisionRules::ClampLayer(rigidbody->gameObject()->layer);
    settings_ = ReadSettings();
    btRigidBody::btRigidBodyConstructionInfo info(settings_.mass, nullptr, compound_.get());
    info.m_friction = CollisionRules::kFriction;
    info.m_linearSleepingThreshold = kSleepSpeed;
    info.m_angularSleepingThreshold = kSleepSpeed;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(&tag_);
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // each body gets its own, see ApplySettings
    ApplyKind();
    UpdateMass();
}

BodyProxy::~BodyProxy() {
    // Joints on this body go with it: Bullet would otherwise keep solving them against freed memory.
    while (body_->getNumConstraintRefs() > 0) {
        btTypedConstraint* joint = body_->getConstraintRef(0);
        world_.removeConstraint(joint);
        // Drops the reference by hand if the world left it in place, so each pass shortens the
        // list and the loop ends. The joint object itself is not deleted here.
        if (body_->getNumConstraintRefs() > 0 && body_->getConstraintRef(0) == joint) body_->removeConstraintRef(joint);
    }
    if (present_) world_.removeRigidBody(body_.get());
}

// Undoes the frame: a body at height 5 whose centre of mass sits 1 above the origin belongs to an
// unrotated object at height 4.
btTransform BodyProxy::ObjectTransform() const { return body_->getWorldTransform() * frame_.inverse(); }

glm::vec3 BodyProxy::WorldCenterOfMass() const {
    const Pose pose = RelativePose(rigidbody_->transform());
    return pose.position + pose.rotation * ToGlm(frame_.getOrigin());
}

void BodyProxy::AddPart(ColliderProxy* part) {
    parts_.push_back(part);
    partsChanged_ = continuousStale_ = true;
}

// Unlike an added part, a removed one leaves Bullet at once, because its shape is about to be
// freed. If the body used that shape directly, it falls back to the compound, which stays empty
// until the next Rebuild.
void BodyProxy::RemovePart(ColliderProxy* part) {
    std::erase(parts_, part);
    compound_->removeChildShape(part->shape());  // the shape is freed right after
    tag_.ShapeChanged();
    if (body_->getCollisionShape() == part->shape()) UseShape(compound_.get());
    partsChanged_ = continuousStale_ = true;
}

void BodyProxy::UseShape(btCollisionShape* shape) {
    if (body_->getCollisionShape() == shape) return;
    body_->setCollisionShape(shape);
    Readd();  // pairs hold on to what they found for the old shape
}

void BodyProxy::RemoveRider(ColliderProxy* rider) { std::erase(riders_, rider); }

BodyProxy::Settings BodyProxy::ReadSettings() const {
    Settings s;
    const float mass = rigidbody_->mass;
    s.mass = std::isfinite(mass) ? std::max(mass, kMinMass) : 1.0f;
    s.kinematic = rigidbody_->isKinematic;
    s.freezeRotation = rigidbody_->freezeRotation;
    s.detection = rigidbody_->collisionDetection;
    return s;
}

void BodyProxy::ApplyKind() {
    int flags = body_->getCollisionFlags();
    if (settings_.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    tag_.dynamic = !settings_.kinematic;
}

void BodyProxy::Activate() {
    if (settings_.kinematic) {
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, since Bullet's plain setter won't leave DISABLE_DEACTIVATION: a body that was
        // kinematic could otherwise not fall asleep once dynamic.
        body_->forceActivationState(ACTIVE_TAG);
        body_->activate(true);
    }
}

void BodyProxy::UpdateMass() {
    if (settings_.kinematic) {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));  // moved by its transform, never by forces
    } else {
        btVector3 inertia(1, 1, 1);
        if (!parts_.empty()) body_->getCollisionShape()->calculateLocalInertia(settings_.mass, inertia);
        else inertia *= 0.1f * settings_.mass;  // a ball of radius 0.5 when it has no collider
        body_->setMassProps(settings_.mass, inertia);
    }
    body_->updateInertiaTensor();
}

void BodyProxy::UpdateContinuous() {
    if (settings_.detection == CollisionDetectionMode::Discrete || settings_.kinematic || parts_.empty()) {
        body_->setCcdMotionThreshold(0.0f);
        return;
    }
    btVector3 low, high;
    body_->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 size = high - low;
    // A shape measuring 1 x 0.2 x 2 is swept once it moves more than 0.1 in a step, with a sphere
    // of radius 0.08 that fits inside it. The minimum of 1e-3 matters for flat shapes, as a
    // threshold of 0 switches the sweep off.
    const float smallest = std::max(std::min({size.x(), size.y(), size.z()}), 1e-3f);
    body_->setCcdMotionThreshold(0.5f * smallest);
    body_->setCcdSweptSphereRadius(0.4f * smallest);
}

void BodyProxy::Readd() {
    if (!present_) return;
    world_.removeRigidBody(body_.get());
    // With all filter bits set, kinematic bodies can pair with each other and with static ones;
    // Bullet's default groups would keep them apart.
    world_.addRigidBody(body_.get(), -1, -1);
    Activate();
}

void BodyProxy::SetPresent(bool present) {
    if (present == present_) return;
    if (present) {
        // Placed before it is added, and as a teleport, so a kinematic body doesn't turn the jump
        // from its old pose into a velocity.
        FollowTransform(true);
        world_.addRigidBody(body_.get(), -1, -1);
        present_ = true;
        Activate();
    } else {
        world_.removeRigidBody(body_.get());
        present_ = false;
    }
}

void BodyProxy::ApplySettings(float dt, const glm::vec3& gravity) {
    const Rigidbody& rb = *rigidbody_;
    if (!warnedMass_ && !(rb.mass > 0.0f)) {
        warnedMass_ = true;
        Debug::LogWarning("Rigidbody on '" + rb.name() + "': mass must be a positive number; using " +
                          std::to_string(ReadSettings().mass));
    }
    // Most bodies keep their fields for a whole level: only a change reaches Bullet.
    const Inputs inputs{rb.mass,          rb.drag,          rb.angularDrag,       dt,
                        gravity,          rb.gameObject()->layer, rb.collisionDetection, rb.isKinematic,
                        rb.useGravity,    rb.freezeRotation};
    // applied_ is empty until the first call, so that one goes through whatever the fields hold.
    if (inputs != applied_ || continuousStale_) {
        applied_ = inputs;
        continuousStale_ = false;
        Apply(ReadSettings(), dt, gravity);
    }
    // Repeated on each call because the zero angular factor stops torques, not a spin that was set
    // directly.
    if (settings_.freezeRotation) body_->setAngularVelocity(btVector3(0, 0, 0));
    if (!pendingPosition && !pendingRotation) return;
    Transform* t = rigidbody_->transform();
    if (pendingPosition) t->SetPosition(*pendingPosition);
    if (pendingRotation) t->SetRotation(*pendingRotation);
    pendingPosition.reset();
    pendingRotation.reset();
}

void BodyProxy::Apply(const Settings& s, float dt, const glm::vec3& gravity) {
    const int layer = CollisionRules::ClampLayer(rigidbody_->gameObject()->layer);
    const bool kindChanged = s.kinematic != settings_.kinematic || layer != tag_.layer;
    tag_.layer = layer;
    const bool massChanged = s.mass != settings_.mass;
    settings_ = s;
    // The mass first: Bullet files a body as static or moving by its mass when it is added, so
    // a kinematic body made dynamic would otherwise never move.
    if (kindChanged || massChanged) {
        ApplyKind();
        UpdateMass();
    }
    if (kindChanged) Readd();  // pairs are filtered when they form, so the body enters the world anew
    body_->setAngularFactor(s.freezeRotation ? 0.0f : 1.0f);
    body_->setGravity(rigidbody_->useGravity && !s.kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    const glm::vec3 damping(rigidbody_->drag, rigidbody_->angularDrag, dt);
    if (damping != damping_) {  // two powers per body and step are worth keeping
        damping_ = damping;
        body_->setDamping(DampingFor(damping.x, dt), DampingFor(damping.y, dt));
    }
    UpdateContinuous();
}

// A body of one collider uses its shape as it is, with the body frame on it; more make a compound
// around their centroid, each weighted by its size.
btTransform BodyProxy::FrameForParts() const {
    if (parts_.size() == 1) return parts_[0]->local();
    btVector3 sum(0, 0, 0);
    btScalar total = 0;
    for (const ColliderProxy* p : parts_) {
        btVector3 low, high;
        p->shape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        // Weights are bounding-box volumes: a volume of 1 at x = 0 and one of 3 at x = 4 put the
        // centre at x = 3. The minimum keeps flat shapes from weighing nothing.
        const btScalar volume = std::max(size.x() * size.y() * size.z(), btScalar(1e-9));
        sum += p->local().getOrigin() * volume;
        total += volume;
    }
    return Offset(total > 0 ? sum / total : btVector3(0, 0, 0));
}

// Moves the centre of mass without moving the object: the object's pose is read through the old
// frame_ first, then the body is placed by the new one. The interpolation pose follows, so the
// shift isn't taken for motion.
void BodyProxy::Reframe(const btTransform& frame) {
    const btTransform objectTransform = ObjectTransform();
    frame_ = frame;
    const btTransform bodyTransform = objectTransform * frame_;
    body_->setWorldTransform(bodyTransform);
    body_->setInterpolationWorldTransform(bodyTransform);
    if (present_) world_.updateSingleAabb(body_.get());
}

bool BodyProxy::Rebuild() {
    tag_.ShapeChanged();
    const bool single = parts_.size() == 1;
    if (partsChanged_) {
        const btTransform frame = FrameForParts();
        while (compound_->getNumChildShapes() > 0)
            compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
        if (!single)
            for (ColliderProxy* p : parts_) compound_->addChildShape(frame.inverse() * p->local(), p->shape());
        // The shape goes first, since mass and sweep size are measured from the shape the body
        // holds.
        UseShape(single ? parts_[0]->shape() : compound_.get());
        UpdateMass();
        UpdateContinuous();
        Reframe(frame);
        partsChanged_ = partsMoved_ = false;
        return true;
    }
    if (!partsMoved_) return false;
    partsMoved_ = false;
    if (single) {
        Reframe(parts_[0]->local());
        return true;
    }
    // Children were added in the order of parts_ and no part came or went since, so index i means
    // the same in both. frame_ stays as it is, so the centre of mass isn't recomputed and the body
    // doesn't move.
    for (int i = 0; i < static_cast<int>(parts_.size()); ++i)
        compound_->updateChildTransform(i, frame_.inverse() * parts_[static_cast<std::size_t>(i)]->local(), false);
    compound_->recalculateLocalAabb();
    continuousStale_ = true;
    if (present_) world_.updateSingleAabb(body_.get());
    return false;
}

PoseWatch::Change BodyProxy::CheckMoved() const { return watch_.Check(rigidbody_->transform(), nullptr); }

bool BodyProxy::FollowTransform(bool teleport) {
    const Transform* t = rigidbody_->transform();
    watch_.Take(t, nullptr);
    const Pose pose = RelativePose(t);
    // A pose with NaN or infinity is ignored and the body keeps the one it had, as such values
    // would spread through the simulation.
    if (!pose.IsFinite()) return false;
    const bool scaleChanged = ScalesDiffer(pose.scale, scale_);
    scale_ = pose.scale;
    const btTransform bodyTransform = ToBt(pose.position, glm::normalize(pose.rotation)) * frame_;
    body_->setWorldTransform(bodyTransform);
    // A kinematic body is not teleported: Bullet takes its velocity from the move, so it pushes.
    if (teleport || !settings_.kinematic) body_->setInterpolationWorldTransform(bodyTransform);
    if (!settings_.kinematic) body_->activate(true);
    if (present_) world_.updateSingleAabb(body_.get());
    // Computed the same way as in WriteTransform, so the two match exactly while the body rests
    // and nothing is written back.
    written_ = ObjectTransform();
    return scaleChanged;
}

bool BodyProxy::WriteTransform() {
    if (!present_ || settings_.kinematic) return false;
    const btTransform t = ObjectTransform();
    if (t == written_) return false;  // asleep or at rest
    written_ = t;
    Transform* transform = rigidbody_->transform();
    transform->SetPosition(ToGlm(t.getOrigin()));
    transform->SetRotation(ToGlm(t.getRotation()));
    // Records the pose just written, so it isn't mistaken for a move from outside and fed back
    // into the body.
    watch_.Take(transform, nullptr);
    return true;
}

}  // namespace uf
