// Fuzz target: a mesh file. Whatever is accepted has finite vertices, unit normals, indices in
// range and a finite bound.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <string_view>

#include "engine/render/MeshFile.h"

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const uf::MeshFile::Result result =
        uf::MeshFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.obj");
    if (!result.ok()) return 0;
    const uf::MeshData& mesh = result.mesh;
    for (const auto& vertex : mesh.vertices)
        if (!Finite(vertex.position) || !Finite(vertex.normal) || std::abs(glm::length(vertex.normal) - 1.0f) > 1e-3f)
            std::abort();
    for (std::uint32_t index : mesh.indices)
        if (index >= mesh.vertices.size()) std::abort();
    if (!Finite(mesh.boundsCenter) || !std::isfinite(mesh.boundsRadius)) std::abort();
    return 0;
}
