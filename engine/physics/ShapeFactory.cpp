/*
 * Turns a collider's description and its object's scale into a Bullet shape that the caller owns.
 * Build refuses numbers that are not finite, drops the signs, scales by kind and floors the
 * extents so that a zero size still gives a solid. Failures come back as null. The centre is
 * checked but not applied: the shape sits around its own origin, so placing it is left to the
 * caller.
 */
#include "engine/physics/ShapeFactory.h"

#include <btBulletCollisionCommon.h>
#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/TriangleMeshes.h"

namespace uf {

namespace {
constexpr float kMinExtent = 1e-4f;  // a flat box or a zero radius still has to be a solid
constexpr float kBoxMargin = 0.04f;  // Bullet's usual margin, kept inside the box

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float Largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }
}  // namespace

std::unique_ptr<btCollisionShape> ShapeFactory::Build(const ShapeDesc& desc, const glm::vec3& scale,
                                                      TriangleMeshes& meshes, std::string& error) {
    if (!Finite(desc.size) || !Finite(desc.center) || !Finite(scale)) {
        error = "a size, centre or scale is not a finite number";
        return nullptr;
    }
    // A mirrored object has a negative scale; only its magnitude counts for the extents.
    const glm::vec3 s = glm::abs(scale);
    switch (desc.kind) {
        case ShapeDesc::Kind::Box: return Box(glm::abs(desc.size) * s * 0.5f);
        case ShapeDesc::Kind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(std::abs(desc.size.x) * std::max({s.x, s.y, s.z}), kMinExtent));
        case ShapeDesc::Kind::Capsule: {
            if (desc.direction < 0 || desc.direction > 2) {
                error = "capsule direction must be 0 (x), 1 (y) or 2 (z), not " + std::to_string(desc.direction);
                return nullptr;
            }
            const int d = desc.direction;
            // The two axes other than d, wrapping round: for d = 1 they are 2 and 0. With radius
            // 0.5 and scale (2, 1, 3) the result is 0.5 * 3 = 1.5.
            const float radius = std::abs(desc.size.x) * Largest(s[(d + 1) % 3], s[(d + 2) % 3]);
            return Capsule(radius, std::abs(desc.size.y) * s[d], d);
        }
        case ShapeDesc::Kind::Mesh: {
            btBvhTriangleMeshShape* mesh = meshes.Find(desc.mesh, error);
            if (!mesh) return nullptr;
            // The wrapper only points at the mesh shape found above, which must outlive it. The
            // floor keeps a flattened axis from scaling to zero.
            return std::make_unique<btScaledBvhTriangleMeshShape>(mesh, ToBt(glm::max(s, glm::vec3(kMinExtent))));
        }
    }
    error = "unknown shape";
    return nullptr;
}

std::unique_ptr<btCollisionShape> ShapeFactory::Box(const glm::vec3& halfExtents) {
    const glm::vec3 h = glm::max(halfExtents, glm::vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    // The margin sits inside the box; thin boxes (floors, walls) need a thinner one.
    box->setMargin(std::min(kBoxMargin, 0.5f * std::min({h.x, h.y, h.z})));
    return box;
}

// Height counts the caps; a capsule shorter than its width is a sphere.
std::unique_ptr<btCollisionShape> ShapeFactory::Capsule(float radius, float height, int direction) {
    const float r = std::max(radius, kMinExtent);
    // Bullet's capsule height runs between the cap centres: radius 0.5 and height 2 leave a
    // cylinder of 1.
    const float cylinder = std::max(height - 2.0f * r, 0.0f);
    if (cylinder <= 0.0f) return std::make_unique<btSphereShape>(r);
    if (direction == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (direction == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace uf
