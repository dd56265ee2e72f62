#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ShapeSpec.h"

namespace uf {

class ColliderProxy;
class Rigidbody;

// A shape in the physics world, solid or a trigger. It takes part while it is enabled and its
// object is active in the hierarchy; it belongs to the rigid body on its object or nearest
// ancestor, and is static (moved by its transform) without one. It scales with its object's
// lossy scale.
class Collider : public Behaviour {
    UF_OBJECT(Collider)
public:
    ~Collider() override;

    bool isTrigger = false;

    Rigidbody* attachedRigidbody() const;
    // The world-space box around the shape; empty at the object's position while not in the world.
    Bounds bounds() const;
    // The point of the shape nearest to `position` (the position itself when it is inside);
    // mesh colliders answer with their bounds.
    glm::vec3 ClosestPoint(const glm::vec3& position) const;

    // What the world builds this collider's shape from.
    virtual ShapeSpec Spec() const = 0;
    // Whether the fields still describe `built`; looked at before every step.
    virtual bool Matches(const ShapeSpec& built) const { return Spec() == built; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    ColliderProxy* proxy() const { return proxy_; }

private:
    friend class PhysicsWorld;
    ColliderProxy* proxy_ = nullptr;
};

}  // namespace uf
