#pragma once
#include <cstdint>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace uf {

// A triangle mesh as the renderer draws it: one normal per vertex, three indices per triangle.
// Triangles are wound so that (b - a) x (c - a) points out of the front face. A model's mesh
// also carries picture coordinates (u right, v down from the picture's top), vertex colours
// (times its material's base colour) and, when skinned, up to four joints with their weights.
struct MeshData {
    // The largest coordinate a mesh may have, far beyond any model, and small enough that normals
    // and bounds computed from it stay finite. Mesh files and models refuse what lies beyond.
    static constexpr float kMaxCoordinate = 1e9f;

    struct Vertex {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        glm::vec2 uv{0.0f};
        glm::vec4 color{1.0f};
        glm::u16vec4 joints{0};
        glm::vec4 weights{0.0f};
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    int picture = -1;    // the picture library's id of its base-colour picture; -1 for none
    int jointCount = 0;  // joints of its skin; 0 for a rigid mesh
    // A sphere holding every vertex, for culling against the camera's view.
    glm::vec3 boundsCenter{0.0f};
    float boundsRadius = 0.0f;

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Fits the bounding sphere around the vertices (the box's centre, the farthest vertex).
    void ComputeBounds();
};

}  // namespace uf
