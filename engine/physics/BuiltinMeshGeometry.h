#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace uf {

// The triangles of the engine's built-in meshes ("cube", "sphere", "capsule", "cylinder", "plane",
// "quad"), in the sizes scene files assume, each wound counter-clockwise seen from its front.
class BuiltinMeshGeometry {
public:
    struct Triangle {
        glm::vec3 a, b, c;
    };
    static bool Has(const std::string& name);
    static std::vector<Triangle> Build(const std::string& name);
    static const std::vector<std::string>& Names();

private:
    static std::vector<Triangle> Lathe(const std::vector<glm::vec2>& profile, int segments);
    static std::vector<Triangle> Cube();
    static void FaceOutward(std::vector<Triangle>& triangles);
};

}  // namespace uf
