#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/MoveWatch.h"
#include "engine/physics/PoseWatch.h"
#include "engine/physics/TriangleMeshes.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace uf {

class BodyProxy;
class Collider;
class ColliderProxy;
class Rigidbody;
class Transform;

// The engine's physics server over Bullet. Colliders join it while they are live, rigid bodies
// while their object is active. Each fixed step it brings Bullet up to date with the scene, steps
// exactly once, writes simulated bodies back to their transforms and delivers trigger and
// contact calls. Queries (see Physics) bring it up to date first, so they see colliders enabled
// or moved since the last step.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    // The running engine's, or null when no engine runs (every engine system is reached this way).
    static PhysicsWorld* Find();
    // The deepest path of the broadphase's bounding-volume trees: what placing or finding a
    // collider costs, kept near the logarithm of their number (see SpreadOut).
    int BroadphaseDepth() const;

    void OnFixedStep(float dt) override;

    // Cheap, before every query: colliders enabled since, transforms moved since (but for objects
    // marked static, which promise not to move and are looked at before each step only).
    void SyncForQueries();
    // Everything: also fields of colliders and rigid bodies, layers, pending moves. Before steps.
    void SyncAll();

    btDiscreteDynamicsWorld& Bullet() { return *world_; }
    CollisionRules& Rules() { return rules_; }
    void SetIgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool QueriesHitTriggers() const;
    glm::vec3 Gravity() const;

    // What a Bullet hit refers to: the collision object and, for a rigid body, the compound's
    // child index.
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    Bounds BoundsOf(const Collider& collider);
    // Whether Bullet holds this collider where its transforms put it, so that a question about
    // it alone needs no sync of the whole world.
    bool UpToDate(const ColliderProxy& proxy) const;
    glm::vec3 ClosestPointOn(const Collider& collider, const glm::vec3& position);
    // Velocity, just before the last step, of the side a collider is on (its body's, a
    // controller's, or none).
    glm::vec3 PreStepVelocityOf(const Collider& collider) const;
    // The rigid body the world has the collider on.
    Rigidbody* RigidbodyOf(const Collider& collider) const;

    // ---- for the physics components
    void AddCollider(Collider* collider);
    // Ends the collider's pairs at once; with `notify`, the trigger partners that survive hear
    // of it (and so does the collider's side, while it is still active).
    void RemoveCollider(Collider* collider, bool notify);
    void AddRigidbody(Rigidbody* rigidbody);
    void RemoveRigidbody(Rigidbody* rigidbody);
    // A character controller moved its object: its capsule follows now.
    void ControllerMoved(Collider* controller);

    int bodyCount() const { return static_cast<int>(bodies_.size()); }  // colliders and bodies in the world

private:
    using ColliderWatch = MoveWatch<ColliderProxy>;
    using BodyWatch = MoveWatch<BodyProxy>;

    void Queue(ColliderProxy& proxy);
    void Place(ColliderProxy& proxy);
    void Rewatch(ColliderProxy& proxy);
    void Unwatch(ColliderProxy& proxy);
    void SyncBodies(bool everything);
    void SyncColliders(bool everything);
    // Colliders placed together in larger numbers than this go in in a shuffled order.
    static constexpr std::size_t kSpreadOutBatch = 512;
    static void SpreadOut(std::vector<ColliderProxy*>& batch);
    void Sync(bool everything);
    void AfterStep();
    void DeliverStepEvents();
    void RejoinAll();

    CollisionRules rules_;  // before Bullet's objects, which point at it
    TriangleMeshes meshes_;
    ContactTracker tracker_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    // The bodies in Bullet as of the last look over them all. Until a collider or a body comes or
    // goes, a query looks only at these: a body's object switched on or off switches its
    // colliders, and a body without any is nothing a query can meet (steps look at all of them).
    // So a zombie's switched-off ragdoll costs queries nothing.
    std::vector<BodyProxy*> live_;
    bool lookAtAllBodies_ = true;
    // Colliders and bodies whose transforms were heard to move since the last look; colliders
    // [1]: objects marked static, looked at before steps only. Before the watches, which leave
    // these lists as they go.
    std::vector<ColliderWatch*> movedColliders_[2];
    std::vector<BodyWatch*> movedBodies_;
    // A watch on the first link of each collider's transform chain (by the proxy's quickSlot;
    // a move above it is heard there too), and on each body's transform.
    std::vector<std::unique_ptr<ColliderWatch>> colliderWatches_;
    std::unordered_map<const BodyProxy*, std::unique_ptr<BodyWatch>> bodyWatches_;
    std::vector<ColliderProxy*> toPlace_;
    float lastDt_ = 0.02f;
    bool syncing_ = false;
};

}  // namespace uf
