#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace uf {

class NavHasher;

// The triangle soup a navmesh is baked from, in world space: the surfaces of a level's static
// colliders. A triangle marked not walkable still blocks (a wall, a crate's side) but no agent
// ever stands on it; the others are walkable where their slope allows.
class NavGeometry {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;            // three per triangle
    std::vector<std::uint8_t> walkable;  // one per triangle: 1 = may be walked on

    int triangleCount() const { return static_cast<int>(walkable.size()); }
    bool empty() const { return walkable.empty(); }

    // Triangles face the side from which a, b, c run counter-clockwise; only upward-facing ones
    // can be walked on. Triangles with a non-finite corner are dropped.
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool canWalk = true);
    // A mesh given as corner triples in its own space, placed by `toWorld` (mirroring keeps
    // the faces' sides).
    void AddMesh(const std::vector<glm::vec3>& corners, const glm::mat4& toWorld, bool canWalk = true);
    // A box of `size` around `center` in the space `toWorld` maps from.
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, bool canWalk = true);
    void AddSphere(const glm::vec3& center, float radius, bool canWalk = true);
    // A capsule whose cap centres are a and b.
    void AddCapsule(const glm::vec3& a, const glm::vec3& b, float radius, bool canWalk = true);
    void Append(const NavGeometry& other);

    // Three indices per walkable flag, each naming a vertex.
    bool IsSound() const;
    // The box around every vertex; false when there is none.
    bool Bounds(glm::vec3& min, glm::vec3& max) const;
    void HashInto(NavHasher& hasher) const;

private:
    // A convex shape's triangles, each turned to face away from `inside`.
    void AddConvex(const std::vector<glm::vec3>& corners, const glm::vec3& inside, bool canWalk);
};

}  // namespace uf
