#include "engine/nav/NavShapes.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace uf {

std::vector<glm::vec3> NavShapes::Box(const glm::vec3& center, const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    auto corner = [&](int i) { return center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
    // Each face as two triangles over the corner numbers (bit 0 = +x, bit 1 = +y, bit 2 = +z).
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    std::vector<glm::vec3> out;
    out.reserve(36);
    for (const auto& f : kFaces)
        for (int i : {f[0], f[1], f[2], f[0], f[2], f[3]}) out.push_back(corner(i));
    return out;
}

std::vector<glm::vec3> NavShapes::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    // A frame whose y runs from a to b.
    glm::vec3 axis = b - a;
    const float length = glm::length(axis);
    axis = length > 1e-6f ? axis / length : glm::vec3(0, 1, 0);
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 w = glm::cross(axis, u);

    // Rings from the bottom pole to the top pole: the lower cap around a, the upper around b.
    std::vector<glm::vec3> ringCentre;
    std::vector<float> ringRadius;
    for (int i = 0; i <= 2 * kCapRings; ++i) {
        const bool upper = i > kCapRings || (i == kCapRings && length <= 1e-6f);
        const float angle = static_cast<float>(M_PI) * (static_cast<float>(i) / (2 * kCapRings) - 0.5f);
        ringCentre.push_back((upper ? b : a) + axis * (radius * std::sin(angle)));
        ringRadius.push_back(radius * std::cos(angle));
        if (i == kCapRings && length > 1e-6f) {  // the cylinder: the equator again, around b
            ringCentre.push_back(b);
            ringRadius.push_back(radius);
        }
    }
    auto point = [&](std::size_t ring, int segment) {
        const float angle = 2.0f * static_cast<float>(M_PI) * static_cast<float>(segment) / kSegments;
        return ringCentre[ring] + (u * std::cos(angle) + w * std::sin(angle)) * ringRadius[ring];
    };
    std::vector<glm::vec3> out;
    for (std::size_t r = 0; r + 1 < ringCentre.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            const glm::vec3 p00 = point(r, s), p01 = point(r, s + 1);
            const glm::vec3 p10 = point(r + 1, s), p11 = point(r + 1, s + 1);
            if (ringRadius[r] > 1e-6f) out.insert(out.end(), {p00, p01, p11});
            if (ringRadius[r + 1] > 1e-6f) out.insert(out.end(), {p00, p11, p10});
        }
    return out;
}

}  // namespace uf
