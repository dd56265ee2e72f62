#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace uf {

// A triangle mesh as the renderer draws it: one normal per vertex, three indices per triangle.
// Triangles are wound so that (b - a) x (c - a) points out of the front face.
struct MeshData {
    struct Vertex {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // A sphere holding every vertex, for culling against the camera's view.
    glm::vec3 boundsCenter{0.0f};
    float boundsRadius = 0.0f;

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Fits the bounding sphere around the vertices (the box's centre, the farthest vertex).
    void ComputeBounds();
};

}  // namespace uf
