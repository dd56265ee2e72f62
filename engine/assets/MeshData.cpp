/*
 * Fits the sphere in two passes, as the centre must be known before distances to it can be
 * measured.
 */
#include "engine/assets/MeshData.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace uf {

void MeshData::ComputeBounds() {
    if (vertices.empty()) {
        boundsCenter = glm::vec3(0.0f);
        boundsRadius = 0.0f;
        return;
    }
    // Starting from a vertex, not zero, keeps the origin out of the box when the mesh lies far
    // from it.
    glm::vec3 lo = vertices.front().position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    boundsCenter = (lo + hi) * 0.5f;
    float radius = 0.0f;
    for (const Vertex& v : vertices) radius = std::max(radius, glm::length(v.position - boundsCenter));
    boundsRadius = radius;
}

}  // namespace uf
