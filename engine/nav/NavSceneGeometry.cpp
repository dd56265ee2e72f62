/*
 * Collects the static colliders of the loaded scenes as world-space geometry for the bake. Gather
 * picks the static objects, AddCollider drops colliders that are off or triggers, and AddShape
 * adds the rest to one shared NavGeometry. Boxes and meshes go through the full matrix, while
 * spheres and capsules stay round with a single scaled radius.
 */
#include "engine/nav/NavSceneGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BuiltinMeshGeometry.h"
#include "engine/physics/Collider.h"

namespace uf {

namespace {

// Each comparison turns into 0 or 1, so direction 1 gives (0, 1, 0).
glm::vec3 Axis(int direction) { return {direction == 0, direction == 1, direction == 2}; }

void AddShape(const ShapeDesc& desc, const Transform& t, NavGeometry& g) {
    const glm::mat4 toWorld = t.localToWorldMatrix();
    // A mirrored object has a negative scale, which must not turn a radius or a height negative.
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const glm::vec3 center = t.TransformPoint(desc.center);
    switch (desc.kind) {
        case ShapeDesc::Kind::Box: g.AddBox(toWorld, desc.center, glm::abs(desc.size)); break;
        case ShapeDesc::Kind::Sphere:  // round whatever the scale, by its largest axis
            g.AddSphere(center, std::abs(desc.size.x) * std::max({scale.x, scale.y, scale.z}));
            break;
        case ShapeDesc::Kind::Capsule: {
            if (desc.direction < 0 || desc.direction > 2) break;  // the physics world refuses it too
            const int d = desc.direction;
            // The larger scale of the two axes across the capsule; for direction 1 these are z and
            // x.
            const float radius = std::abs(desc.size.x) * std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
            // size.y is the full height with both caps, and `half` reaches from the middle to a
            // cap's centre: height 2 and radius 0.5 give 0.5. A capsule shorter than its two caps
            // gets 0 and becomes a sphere.
            const float half = std::max(std::abs(desc.size.y) * scale[d] * 0.5f - radius, 0.0f);
            const glm::vec3 axis = t.rotation() * Axis(d);
            g.AddCapsule(center - axis * half, center + axis * half, radius);
            break;
        }
        case ShapeDesc::Kind::Mesh: {
            if (!BuiltinMeshGeometry::Has(desc.mesh)) break;  // mesh files are not read yet
            std::vector<glm::vec3> corners;
            for (const auto& tri : BuiltinMeshGeometry::Build(desc.mesh))
                corners.insert(corners.end(), {tri.a, tri.b, tri.c});
            g.AddMesh(corners, toWorld);
            break;
        }
    }
}

}  // namespace

void NavSceneGeometry::AddCollider(const Collider& collider, NavGeometry& geometry) {
    if (!collider.isActiveAndEnabled() || collider.isTrigger) return;
    AddShape(collider.Desc(), *collider.transform(), geometry);
}

NavGeometry NavSceneGeometry::Gather(const Engine& engine) {
    NavGeometry geometry;
    engine.ForEachObject(
        [&](GameObject& go) {
            if (!go.isStatic) return;
            for (const Collider* c : go.GetComponents<Collider>()) AddCollider(*c, geometry);
        },
        false);
    return geometry;
}

}  // namespace uf
