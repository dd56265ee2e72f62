/*
 * Decides whether a triangle mesh is closed by merging vertices with equal positions into numbered
 * corners and then balancing the edges of the triangles. IsClosedMesh numbers the corners first,
 * walks three directed edges per triangle, and last looks for an edge left unbalanced.
 */
#include "engine/render/MeshClosure.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "engine/assets/MeshData.h"

namespace uf {

namespace {

struct PositionHash {
    std::size_t operator()(const glm::vec3& p) const {
        std::uint32_t bits[3];
        std::memcpy(bits, &p, sizeof bits);
        return (static_cast<std::size_t>(bits[0]) * 73856093u) ^ (static_cast<std::size_t>(bits[1]) * 19349663u) ^
               (static_cast<std::size_t>(bits[2]) * 83492791u);
    }
};

}  // namespace

bool IsClosedMesh(const MeshData& mesh) {
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) return false;
    std::unordered_map<glm::vec3, std::uint32_t, PositionHash> corners;  // position -> its number
    std::vector<std::uint32_t> cornerOf(mesh.vertices.size());
    // emplace leaves a position already seen with its first number, so vertices at A, B, A become
    // corners 0, 1, 0.
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v)
        cornerOf[v] =
            corners.emplace(mesh.vertices[v].position, static_cast<std::uint32_t>(corners.size())).first->second;
    // Each directed edge counts +1, its reverse -1: closed when every pair sums to nothing.
    std::unordered_map<std::uint64_t, int> edges;
    // Both directions share one key, the smaller corner in its high half: 2 to 5 adds 1 and 5 to 2
    // takes it away. An edge whose ends merged into one corner is skipped.
    const auto walk = [&edges](std::uint32_t from, std::uint32_t to) {
        if (from == to) return;
        const bool forward = from < to;
        const std::uint64_t key = forward ? (std::uint64_t{from} << 32 | to) : (std::uint64_t{to} << 32 | from);
        edges[key] += forward ? 1 : -1;
    };
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        std::uint32_t c[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t index = mesh.indices[t + static_cast<std::size_t>(k)];
            if (index >= cornerOf.size()) return false;
            c[k] = cornerOf[index];
        }
        walk(c[0], c[1]);
        walk(c[1], c[2]);
        walk(c[2], c[0]);
    }
    for (const auto& [key, balance] : edges)
        if (balance != 0) return false;
    return true;
}

}  // namespace uf
