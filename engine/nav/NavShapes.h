#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace uf {

// Collider shapes as triangles (corner triples), coarse enough to stay cheap to bake and fine
// enough that agents keep clear of them. Winding is left to the caller.
class NavShapes {
public:
    static std::vector<glm::vec3> Box(const glm::vec3& center, const glm::vec3& size);
    // Cap centres a and b (equal for a sphere).
    static std::vector<glm::vec3> Capsule(const glm::vec3& a, const glm::vec3& b, float radius);

private:
    static constexpr int kSegments = 12;  // around the axis
    static constexpr int kCapRings = 4;   // from a pole to the equator
};

}  // namespace uf
