/*
 * Collects meshes, boxes, spheres and capsules as one list of world-space triangles. The shapes
 * all end in AddTriangle, which gives each triangle three vertices of its own, while Append copies
 * whole arrays. AddMesh relies on the winding it is given; AddConvex works out the outward side
 * itself. The digest follows insertion order, so the same shapes added in another order hash
 * differently.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/nav/NavHasher.h"
#include "engine/nav/NavShapes.h"

namespace uf {

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool canWalk) {
    // Tested before anything is written, so a dropped triangle cannot leave the three arrays out
    // of step.
    if (!Finite(a) || !Finite(b) || !Finite(c)) return;
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
    walkable.push_back(canWalk ? 1 : 0);
}

void NavGeometry::AddMesh(const std::vector<glm::vec3>& corners, const glm::mat4& toWorld, bool canWalk) {
    // A negative determinant, as from a scale of (-1, 1, 1), reverses the winding. Swapping b and
    // c undoes that; otherwise floors would face down and not be walkable.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    // Leftover corners are ignored: 7 corners give 2 triangles.
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const glm::vec3 a = glm::vec3(toWorld * glm::vec4(corners[i], 1.0f));
        const glm::vec3 b = glm::vec3(toWorld * glm::vec4(corners[i + 1], 1.0f));
        const glm::vec3 c = glm::vec3(toWorld * glm::vec4(corners[i + 2], 1.0f));
        if (mirrored) AddTriangle(a, c, b, canWalk);
        else AddTriangle(a, b, c, canWalk);
    }
}

void NavGeometry::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, bool canWalk) {
    std::vector<glm::vec3> corners = NavShapes::Box(center, size);
    for (glm::vec3& p : corners) p = glm::vec3(toWorld * glm::vec4(p, 1.0f));
    // The centre is transformed too, since AddConvex compares in world space; that also makes
    // mirroring harmless here.
    AddConvex(corners, glm::vec3(toWorld * glm::vec4(center, 1.0f)), canWalk);
}

void NavGeometry::AddSphere(const glm::vec3& center, float radius, bool canWalk) {
    // Written this way round so that NaN is turned away as well.
    if (!(radius > 0.0f)) return;
    AddConvex(NavShapes::Capsule(center, center, radius), center, canWalk);
}

void NavGeometry::AddCapsule(const glm::vec3& a, const glm::vec3& b, float radius, bool canWalk) {
    if (!(radius > 0.0f)) return;
    AddConvex(NavShapes::Capsule(a, b, radius), (a + b) * 0.5f, canWalk);
}

void NavGeometry::AddConvex(const std::vector<glm::vec3>& corners, const glm::vec3& inside, bool canWalk) {
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const glm::vec3& a = corners[i];
        const glm::vec3& b = corners[i + 1];
        const glm::vec3& c = corners[i + 2];
        const glm::vec3 normal = glm::cross(b - a, c - a);
        // With inside at the origin, a centroid of (0, 1, 0) and a normal of (0, -2, 0) give -2:
        // the face looks inward and is flipped.
        if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0.0f) AddTriangle(a, c, b, canWalk);
        else AddTriangle(a, b, c, canWalk);
    }
}

void NavGeometry::Append(const NavGeometry& other) {
    // Taken before the insert: with 12 vertices present, the other's index 0 becomes 12.
    const int offset = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int index : other.indices) indices.push_back(index + offset);
    walkable.insert(walkable.end(), other.walkable.begin(), other.walkable.end());
}

bool NavGeometry::IsSound() const {
    if (indices.size() != walkable.size() * 3) return false;
    const int count = static_cast<int>(vertices.size());
    return std::all_of(indices.begin(), indices.end(), [count](int i) { return i >= 0 && i < count; });
}

bool NavGeometry::Bounds(glm::vec3& min, glm::vec3& max) const {
    if (vertices.empty()) return false;
    min = max = vertices.front();
    for (const glm::vec3& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    return true;
}

void NavGeometry::HashInto(NavHasher& hasher) const {
    hasher.Values(vertices);
    hasher.Values(indices);
    hasher.Values(walkable);
}

}  // namespace uf
