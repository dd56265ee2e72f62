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

    // Begins a move: true, with the remembered answer, when the key is the one remembered and
    // what the filter lets the move meet within the box is as it was then.
    bool Recall(PhysicsWorld& world, const QueryFilter& filter, const btVector3& boxMin,
                const btVector3& boxMax, const Key& key, glm::vec3& centre, CollisionFlags& flags);
    // Ends the move Recall began with its answer, kept when `keep` (a move that left the
    // character where it was; one that moved it is never asked again from the same place).
    void Settle(bool keep, const glm::vec3& centre, CollisionFlags flags);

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
    void Gather();

    // The move under way, between Recall and Settle.
    PhysicsWorld* world_ = nullptr;
    QueryFilter filter_;
    btVector3 boxMin_, boxMax_;
    Key key_;
    bool looked_ = false;  // `near_` holds what is round it now

    std::vector<const btCollisionObject*> objects_;
    std::vector<Near> near_;  // round the move under way
    std::vector<Near> kept_;  // when the answer was kept
    Key keptKey_;
    glm::vec3 centre_{0.0f};
    CollisionFlags flags_ = CollisionFlags::None;
    bool valid_ = false;
};

}  // namespace uf
