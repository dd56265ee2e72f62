#include "engine/render/BuiltinMeshes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace uf {

namespace {

constexpr float kPi = 3.14159265358979f;
// How finely round shapes are cut: segments around the axis, steps per quarter circle of the
// outline. The coarse cut is for shapes small on screen (the renderer swaps it in by size).
struct Detail {
    int around;
    int quarterArc;
};
constexpr Detail kFine{24, 8};
constexpr Detail kCoarse{12, 4};

// A point of a shape's outline in the x-y half plane (x = distance from the y axis), with the
// outline's outward normal there; turned about the y axis it sweeps out the surface.
struct ProfilePoint {
    glm::vec2 at;
    glm::vec2 normal;
};

void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position, pc = mesh.vertices[c].position;
    const glm::vec3 face = glm::cross(pb - pa, pc - pa);
    if (glm::length(face) < 1e-7f) return;  // a sliver at a pole, where a ring shrinks to a point
    const glm::vec3 outward = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
    if (glm::dot(face, outward) >= 0) mesh.indices.insert(mesh.indices.end(), {a, b, c});
    else mesh.indices.insert(mesh.indices.end(), {a, c, b});
}

void Lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int around) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const ProfilePoint& p : profile)
        for (int j = 0; j <= around; ++j) {  // the seam's vertices appear twice
            const float angle = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(around);
            const float c = std::cos(angle), s = std::sin(angle);
            mesh.vertices.push_back({{p.at.x * c, p.at.y, p.at.x * s},
                                     glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * s))});
        }
    const auto ring = static_cast<std::uint32_t>(around + 1);
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (std::uint32_t j = 0; j + 1 < ring; ++j) {
            const std::uint32_t a = first + i * ring + j, b = a + 1, c = b + ring, d = a + ring;
            AddTriangle(mesh, a, b, c);
            AddTriangle(mesh, a, c, d);
        }
}

// A half circle of radius 0.5 around (0, centreY), from `from` to `to` radians measured from the
// bottom pole.
void AddArc(std::vector<ProfilePoint>& profile, float centreY, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 n{std::sin(a), -std::cos(a)};
        profile.push_back({glm::vec2(0.0f, centreY) + 0.5f * n, n});
    }
}

// A flat rectangle spanned by `u` and `v` around `centre`, facing `normal`.
void AddPanel(MeshData& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        mesh.vertices.push_back({centre + corner.x * u + corner.y * v, normal});
    AddTriangle(mesh, first, first + 1, first + 2);
    AddTriangle(mesh, first, first + 2, first + 3);
}

MeshData Cube() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f), u(0.0f), v(0.0f);
            normal[axis] = side;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            AddPanel(mesh, 0.5f * normal, u, v, normal);
        }
    return mesh;
}

MeshData Sphere(Detail d) {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.0f, 0.0f, kPi, 2 * d.quarterArc);
    MeshData mesh;
    Lathe(mesh, profile, d.around);
    return mesh;
}

MeshData Capsule(Detail d) {
    std::vector<ProfilePoint> profile;
    AddArc(profile, -0.5f, 0.0f, kPi / 2, d.quarterArc);
    AddArc(profile, 0.5f, kPi / 2, kPi, d.quarterArc);
    MeshData mesh;
    Lathe(mesh, profile, d.around);
    return mesh;
}

MeshData Cylinder(Detail d) {
    MeshData mesh;
    Lathe(mesh, {{{0.0f, -1.0f}, {0, -1}}, {{0.5f, -1.0f}, {0, -1}}}, d.around);
    Lathe(mesh, {{{0.5f, -1.0f}, {1, 0}}, {{0.5f, 1.0f}, {1, 0}}}, d.around);
    Lathe(mesh, {{{0.5f, 1.0f}, {0, 1}}, {{0.0f, 1.0f}, {0, 1}}}, d.around);
    return mesh;
}

}  // namespace

const std::vector<std::string>& BuiltinMeshes::Names() {
    static const std::vector<std::string> names{"cube", "sphere", "capsule", "cylinder", "plane", "quad"};
    return names;
}

bool BuiltinMeshes::Has(const std::string& name) {
    return std::find(Names().begin(), Names().end(), name) != Names().end();
}

bool BuiltinMeshes::IsRound(const std::string& name) {
    return name == "sphere" || name == "capsule" || name == "cylinder";
}

MeshData BuiltinMeshes::Build(const std::string& name, bool coarse) {
    const Detail d = coarse ? kCoarse : kFine;
    MeshData mesh;
    if (name == "cube") mesh = Cube();
    else if (name == "sphere") mesh = Sphere(d);
    else if (name == "capsule") mesh = Capsule(d);
    else if (name == "cylinder") mesh = Cylinder(d);
    else if (name == "plane") AddPanel(mesh, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
    else if (name == "quad") AddPanel(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    mesh.ComputeBounds();
    return mesh;
}

}  // namespace uf
