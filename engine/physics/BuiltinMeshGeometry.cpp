/*
 * Generates triangle lists for a fixed set of named meshes by arithmetic alone. Build picks a
 * recipe by name: round solids trace a profile of (radius, y) points from bottom to top, which
 * Lathe spins about the y axis, while Cube makes its faces directly. Both pass their triangles
 * through FaceOutward to settle the winding. The flat meshes contain the origin, where that test
 * cannot tell front from back, so their vertex order is significant as written.
 */
#include "engine/physics/BuiltinMeshGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace uf {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 16;  // around the axis
constexpr int kArcSteps = 8;   // per quarter circle

// Profile (radius, y) of a half circle of radius 0.5 centred at `y`, between two angles from the
// bottom pole.
void AddArc(std::vector<glm::vec2>& profile, float y, float from, float to) {
    for (int i = 0; i <= kArcSteps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / kArcSteps;
        // Angle 0 gives (0, y - 0.5), the bottom pole; pi/2 gives (0.5, y), the widest ring; pi
        // gives the top pole.
        profile.push_back({0.5f * std::sin(a), y - 0.5f * std::cos(a)});
    }
}
}  // namespace

const std::vector<std::string>& BuiltinMeshGeometry::Names() {
    // Has answers from this list but Build compares names itself, so a new mesh has to be added to
    // both.
    static const std::vector<std::string> names{"cube", "sphere", "capsule", "cylinder", "plane", "quad"};
    return names;
}

bool BuiltinMeshGeometry::Has(const std::string& name) {
    return std::find(Names().begin(), Names().end(), name) != Names().end();
}

std::vector<BuiltinMeshGeometry::Triangle> BuiltinMeshGeometry::Build(const std::string& name) {
    std::vector<Triangle> out;
    std::vector<glm::vec2> profile;
    if (name == "cube") {
        out = Cube();
    } else if (name == "sphere") {
        AddArc(profile, 0.0f, 0.0f, kPi);
        out = Lathe(profile, kSegments);
    } else if (name == "capsule") {  // height 2, radius 0.5
        AddArc(profile, -0.5f, 0.0f, kPi / 2);
        // The lower arc ends at (0.5, -0.5) and this one starts at (0.5, 0.5); Lathe joins
        // neighbouring points, which makes the straight side.
        AddArc(profile, 0.5f, kPi / 2, kPi);
        out = Lathe(profile, kSegments);
    } else if (name == "cylinder") {  // height 2, diameter 1
        profile = {{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}};
        out = Lathe(profile, kSegments);
    } else if (name == "plane") {  // 10 x 10 in x-z, facing +y
        const glm::vec3 a{-5, 0, -5}, b{5, 0, -5}, c{5, 0, 5}, d{-5, 0, 5};
        out = {{a, d, c}, {a, c, b}};
    } else if (name == "quad") {  // 1 x 1 in x-y, facing -z
        const glm::vec3 a{-0.5f, -0.5f, 0}, b{0.5f, -0.5f, 0}, c{0.5f, 0.5f, 0}, d{-0.5f, 0.5f, 0};
        out = {{a, c, b}, {a, d, c}};
    }
    // An unknown name matches no branch and yields an empty list.
    return out;
}

std::vector<BuiltinMeshGeometry::Triangle> BuiltinMeshGeometry::Lathe(const std::vector<glm::vec2>& profile,
                                                                      int segments) {
    std::vector<Triangle> out;
    auto at = [&](std::size_t ring, int step) {
        // The modulo makes step 16 reuse the angle of step 0, so the seam closes on identical
        // coordinates.
        const float a = 2.0f * kPi * static_cast<float>(step % segments) / static_cast<float>(segments);
        return glm::vec3(profile[ring].x * std::cos(a), profile[ring].y, profile[ring].x * std::sin(a));
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        for (int j = 0; j < segments; ++j) {
            const glm::vec3 a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            for (const Triangle& t : {Triangle{a, b, c}, Triangle{a, c, d}})
                if (glm::length(glm::cross(t.b - t.a, t.c - t.a)) > 1e-6f)
                    out.push_back(t);  // poles are rings of one point
        }
    FaceOutward(out);
    return out;
}

std::vector<BuiltinMeshGeometry::Triangle> BuiltinMeshGeometry::Cube() {
    std::vector<Triangle> out;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 corner[4];
            for (int k = 0; k < 4; ++k) {
                corner[k][axis] = side;
                // Corners run round the face in (u, v): (-,-), (+,-), (+,+), (-,+), so the two
                // triangles share the diagonal from 0 to 2.
                corner[k][u] = (k == 1 || k == 2) ? 0.5f : -0.5f;
                corner[k][v] = (k >= 2) ? 0.5f : -0.5f;
            }
            // This order faces along the positive axis for both sides; FaceOutward flips the faces
            // at -0.5.
            out.push_back({corner[0], corner[1], corner[2]});
            out.push_back({corner[0], corner[2], corner[3]});
        }
    FaceOutward(out);
    return out;
}

// The built-in solids are convex around the origin, so "outward" is "away from the origin".
void BuiltinMeshGeometry::FaceOutward(std::vector<Triangle>& triangles) {
    for (Triangle& t : triangles) {
        const glm::vec3 normal = glm::cross(t.b - t.a, t.c - t.a);
        // The vertex sum is three times the centroid, and only the sign matters, so it is not
        // divided.
        if (glm::dot(normal, t.a + t.b + t.c) < 0) std::swap(t.b, t.c);
    }
}

}  // namespace uf
