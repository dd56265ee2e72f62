#pragma once
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <glm/vec3.hpp>

#include "engine/physics/CollisionFlags.h"
#include "engine/physics/MoveMemo.h"
#include "engine/physics/QueryFilter.h"

class btCollisionObject;

namespace uf {

class PhysicsWorld;
class Transform;

// The sweeps behind a character controller's move, done the conventional way in three passes:
// up (the step height, and any upward motion), sideways (sliding along what it meets, which counts
// as a wall whatever its slope), then down (back by the step height, the downward motion, and
// when walking on ground a further step height to keep to it).
class CharacterMotor {
public:
    struct Setup {
        float radius = 0.5f;
        float height = 2.0f;
        float skinWidth = 0.08f;
        float stepOffset = 0.3f;
        float slopeLimit = 45.0f;
        int layer = 0;
        int pushedBy = ~0;  // layers it steps out of when they overlap it
        const btCollisionObject* self = nullptr;  // the controller's own capsule
        const Transform* owner = nullptr;         // colliders at or below it are its own
    };
    struct Result {
        glm::vec3 centre{0.0f};
        CollisionFlags flags = CollisionFlags::None;
    };

    CharacterMotor(PhysicsWorld& world, const Setup& setup);
    // With a memo, the same move through an unchanged neighbourhood is answered from it.
    Result Move(const glm::vec3& centre, const glm::vec3& motion, bool grounded, MoveMemo* memo = nullptr);

private:
    struct Hit {
        bool hit = false;
        float travel = 0.0f;  // how far it may go, keeping the skin
        glm::vec3 normal{0.0f};
    };
    Result Sweeps(const glm::vec3& centre, const glm::vec3& motion, bool grounded);
    MoveMemo::Key KeyOf(const glm::vec3& centre, const glm::vec3& motion, bool grounded) const;
    // The box holding every query a move from `centre` makes while it need not step out.
    void Reach(const glm::vec3& centre, const glm::vec3& motion, bool grounded, btVector3& boxMin,
               btVector3& boxMax) const;
    Result Passes(glm::vec3 centre, const glm::vec3& motion, float stepHeight, float snapHeight);
    CollisionFlags SlideSideways(glm::vec3& centre, const glm::vec3& motion);
    Hit Sweep(const glm::vec3& from, const glm::vec3& direction, float distance);
    glm::vec3 Depenetrate(glm::vec3 centre, bool& clear);
    bool Walkable(const glm::vec3& normal) const;

    QueryFilter Obstacles() const;

    PhysicsWorld& world_;
    Setup setup_;
    btCapsuleShape shape_;
    glm::vec3 groundNormal_{0.0f, 1.0f, 0.0f};
};

}  // namespace uf
