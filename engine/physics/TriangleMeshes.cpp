/*
 * Builds Bullet collision meshes from built-in geometry on first request and returns the cached
 * shape after that.
 */
#include "engine/physics/TriangleMeshes.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "engine/physics/BuiltinMeshGeometry.h"
#include "engine/physics/BulletMath.h"

namespace uf {

TriangleMeshes::TriangleMeshes() = default;
// Defined here because destroying the map's entries needs the complete Bullet types, which the
// header only declares.
TriangleMeshes::~TriangleMeshes() = default;

btBvhTriangleMeshShape* TriangleMeshes::Find(const std::string& name, std::string& error) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second.shape.get();
    if (name.empty()) {
        error = "no mesh is set";
        return nullptr;
    }
    if (!BuiltinMeshGeometry::Has(name)) {
        error = "unknown mesh \"" + name +
                "\" (built-in meshes: cube, sphere, capsule, cylinder, plane, quad; mesh files are not supported yet)";
        return nullptr;
    }
    Entry entry;
    entry.triangles = std::make_unique<btTriangleMesh>();
    for (const auto& t : BuiltinMeshGeometry::Build(name))
        entry.triangles->addTriangle(ToBt(t.a), ToBt(t.b), ToBt(t.c));
    // The shape refers to the triangles without copying them, so the entry owns both; members are
    // destroyed in reverse order, the shape first. Moving the entry into the map leaves both heap
    // addresses unchanged.
    entry.shape = std::make_unique<btBvhTriangleMeshShape>(entry.triangles.get(), true);
    // No extra shell: characters and rays should meet the surface the level shows.
    entry.shape->setMargin(0.0f);
    return meshes_.emplace(name, std::move(entry)).first->second.shape.get();
}

}  // namespace uf
