#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Codecs.h"

namespace uf {

class BodyProxy;

// Values as in the conventional engine, so numbers in scene data mean the same.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

UF_ENUM(ForceMode, {"Force", (int)ForceMode::Force}, {"Impulse", (int)ForceMode::Impulse},
        {"VelocityChange", (int)ForceMode::VelocityChange}, {"Acceleration", (int)ForceMode::Acceleration});
UF_ENUM(CollisionDetectionMode, {"Discrete", (int)CollisionDetectionMode::Discrete},
        {"Continuous", (int)CollisionDetectionMode::Continuous},
        {"ContinuousDynamic", (int)CollisionDetectionMode::ContinuousDynamic},
        {"ContinuousSpeculative", (int)CollisionDetectionMode::ContinuousSpeculative});

// Puts its object under the physics simulation. The colliders on the object and on its
// descendants without a rigid body of their own make up its shape. A dynamic body writes its
// transform after every physics step; a kinematic one follows its transform. Field changes take
// effect at the next physics step.
class Rigidbody : public Component {
    UF_OBJECT(Rigidbody)
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    CollisionDetectionMode collisionDetection = CollisionDetectionMode::Discrete;
    bool freezeRotation = false;

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& value);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& value);
    glm::vec3 worldCenterOfMass() const;

    // Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`, falling off linearly with the distance to the body
    // and nothing beyond `explosionRadius` (a radius of 0 reaches everywhere at full force);
    // `upwardsModifier` lowers the apparent centre so things are thrown upward.
    void AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    // Moves the body there at the next physics step (a kinematic body sweeps, pushing others).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool isSleeping() const;
    void WakeUp();
    void Sleep();

protected:
    void OnAttached() override;

private:
    friend class PhysicsWorld;
    friend class BodyProxy;
    friend class CharacterJoint;
    BodyProxy* proxy_ = nullptr;
};

}  // namespace uf
