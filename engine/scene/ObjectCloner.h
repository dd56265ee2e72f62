#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace uf {

class GameObject;
class Transform;

// Copies of live objects (a bullet from its template, an effect from its model): the whole
// tree with every component and every field a scene could set. References to objects inside
// the copied tree point at their counterparts in the copy; references outside stay as they
// are. The copy is put together switched off and is switched on last (when the original is on),
// so its behaviours wake with their fields already in place.
class ObjectCloner {
public:
    // At the original's place, at the root of the active scene (or under `parent`).
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // At a world position and rotation.
    static GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent = nullptr);
};

}  // namespace uf
