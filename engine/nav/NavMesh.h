#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace uf {

struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<glm::vec3> corners;  // from the start to the end, both included
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

// Queries of the current scene's navmesh. Without a navmesh they all answer false.
class NavMesh {
public:
    // The mesh point nearest `position` within `maxDistance`.
    static bool SamplePosition(const glm::vec3& position, float maxDistance, NavMeshHit& hit);
    // The shortest way over the mesh; true for a complete or partial path (one that ends as
    // near the target as the mesh allows). Both ends are taken to the mesh within 5 m.
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
    // Walks the straight line from `from` (taken to the mesh) toward `to` over the mesh; true
    // when an edge of the mesh stops it, with the place and the edge's normal in `hit`.
    static bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit);
};

}  // namespace uf
