#pragma once
#include <LinearMath/btTransform.h>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/CollisionFlags.h"
#include "engine/physics/QueryFilter.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace uf {

class PhysicsWorld;

// What a character's last move met round it. A player standing still asks for the same move
// frame after frame; while nothing it could meet has moved, come, gone or changed its layer, the
// answer is the one worked out last time, without sweeping again.
class MoveMemo {
public:
    // Everything the move's answer depends on besides the world.
    struct Key {
        glm::vec3 centre{0.0f};
        glm::vec3 motion{0.0f};
        bool grounded = false;
        float radius = 0.0f, height = 0.0f, skinWidth = 0.0f, stepOffset = 0.0f, slopeLimit = 0.0f;
        int layer = 0;
        int pushedBy = ~0;
        const void* self = nullptr;
        const void* owner = nullptr;
        bool operator==(const Key&) const = default;
    };

    // Looks over what the filter lets the move meet within the box; true, with the remembered
    // answer, when that and the key are as they were when it was remembered.
    bool Recall(PhysicsWorld& world, const QueryFilter& filter, const btVector3& boxMin,
                const btVector3& boxMax, const Key& key, glm::vec3& centre, CollisionFlags& flags);
    // Keeps the answer to the move just looked over by Recall.
    void Remember(const glm::vec3& centre, CollisionFlags flags);
    void Forget() { valid_ = false; }

private:
    struct Near {
        const btCollisionObject* object = nullptr;
        const btCollisionShape* shape = nullptr;
        btTransform transform;
        btVector3 boxMin, boxMax;
        int revision = 0;            // a body's compound of parts, rebuilt or moved within
        unsigned long long met = 0;  // which of a body's parts the filter lets the move meet
        bool operator==(const Near& other) const;
    };
    void Gather(PhysicsWorld& world, const QueryFilter& filter, const btVector3& boxMin, const btVector3& boxMax);

    std::vector<const btCollisionObject*> objects_;
    std::vector<Near> looked_;  // by the last Recall
    std::vector<Near> kept_;    // when the answer was remembered
    Key lookedKey_, keptKey_;
    glm::vec3 centre_{0.0f};
    CollisionFlags flags_ = CollisionFlags::None;
    bool valid_ = false;
};

}  // namespace uf
