#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/physics/ShapeSpec.h"

class btCollisionShape;

namespace uf {

class TriangleMeshes;

// Builds the Bullet shape of a collider from its spec and its object's lossy scale, the way
// colliders conventionally scale: boxes per axis, spheres by the largest axis, capsules' radius
// by the largest cross axis and height by their own axis.
class ShapeFactory {
public:
    // Null with `error` set when the spec cannot make a shape (unknown mesh, a value that is not
    // a number).
    static std::unique_ptr<btCollisionShape> Build(const ShapeSpec& spec, const glm::vec3& scale,
                                                   TriangleMeshes& meshes, std::string& error);

private:
    static std::unique_ptr<btCollisionShape> Box(const glm::vec3& halfExtents);
    static std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int direction);
};

}  // namespace uf
