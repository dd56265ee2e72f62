#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace uf {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, seen from the receiving side: `normal` points from the
// other collider toward this one.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;  // negative while the two overlap
};

// What OnCollisionEnter receives: the other side of the contact. `gameObject` and `transform` are
// the other rigid body's when it has one, else the other collider's; `relativeVelocity` is the
// other side's velocity minus this side's, just before they met.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace uf
