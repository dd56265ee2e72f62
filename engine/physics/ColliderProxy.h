#pragma once
#include <btBulletCollisionCommon.h>
#include <memory>
#include <string>

#include "engine/physics/ObjectTag.h"
#include "engine/physics/PoseWatch.h"
#include "engine/physics/ShapeDesc.h"

namespace uf {

class BodyProxy;
class Collider;
class Transform;
class TriangleMeshes;

// One live collider in Bullet. It is placed in one of three ways: as a part of its rigid body's
// compound (solid primitives), as a rider: an object of its own carried by the body (triggers,
// meshes), or on its own (static colliders, character controllers).
class ColliderProxy {
public:
    ColliderProxy(Collider* collider, btCollisionWorld& world, TriangleMeshes& meshes);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    Collider* collider() const { return collider_; }
    BodyProxy* body() const { return body_; }
    bool IsPart() const { return part_; }
    const ObjectTag& tag() const { return tag_; }
    btCollisionShape* shape() const { return shape_.get(); }
    btCollisionObject* object() const { return object_.get(); }
    // The pose in the body frame at its object's origin; for colliders on their own, the world.
    const btTransform& local() const { return local_; }
    btTransform WorldTransform() const;

    // (Re)builds the shape from the collider's fields and places it (see the class comment).
    void Place(BodyProxy* body, bool controller);
    void Detach();
    PoseWatch::Change CheckMoved() const;
    // Follows a moved transform. False when the scale changed, so it must be placed again.
    bool FollowTransform();
    // A rider follows its body.
    void FollowBody();
    // Fields, layer or trigger flag differ from what it was placed with.
    bool SettingsChanged() const;

    const PoseWatch& watch() const { return watch_; }

    static constexpr std::size_t kNoSlot = ~std::size_t(0);
    std::size_t slot = 0;             // in the world's list
    std::size_t quickSlot = kNoSlot;  // in the world's quick watch list ...
    int quickList = 0;                // ... of moving (0) or static (1) objects
    bool needsPlacing = false;        // queued to be placed (again)

private:
    bool ComputeLocal(glm::vec3& scale);
    void SetObjectTransform(const btTransform& world);
    void MakeObject(bool controller);
    void Report(const std::string& problem);

    Collider* collider_;
    const Transform* transform_;  // an object keeps its transform for life
    btCollisionWorld& world_;
    TriangleMeshes& meshes_;
    ObjectTag tag_;
    ShapeDesc desc_;
    glm::vec3 scale_{1.0f};
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    BodyProxy* body_ = nullptr;
    bool part_ = false;
    bool controller_ = false;
    btTransform local_ = btTransform::getIdentity();
    PoseWatch watch_;
    const Transform* stop_ = nullptr;  // the body's transform: the watch covers the links below it
    std::string reported_;             // the last problem logged, so it is logged once
};

}  // namespace uf
