#pragma once
#include <glm/vec3.hpp>
#include <string>

namespace uf {

// What a collider's Bullet shape is made from, before its object's scale; colliders describe
// themselves with one so the world can tell when a field changed and the shape must be rebuilt.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box: size; sphere: radius in x; capsule: radius in x, height in y
    int direction = 1;     // capsule axis: 0 = x, 1 = y, 2 = z
    std::string mesh;      // mesh: the mesh name

    bool operator==(const ShapeDesc&) const = default;
};

}  // namespace uf
