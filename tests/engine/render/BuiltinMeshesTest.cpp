/*
 * Checks the meshes built by name, in both the fine and the coarse cut, for size, centring,
 * bounding radius, winding and normals. Every shape is one row of the parameter table, and both
 * parameterised tests run on each row, building the two cuts in their own loop. The plain tests at
 * the end fix which way the flat shapes face and what an unknown name gives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/BuiltinMeshes.h"

namespace uf {

namespace {

struct Extent {
    glm::vec3 min, max;
};

// Starts from the first vertex, not from zero, so a mesh lying wholly to one side of the origin
// would still be measured right. The mesh must have at least one vertex.
Extent ExtentOf(const MeshData& m) {
    Extent e{m.vertices[0].position, m.vertices[0].position};
    for (const auto& v : m.vertices) {
        e.min = glm::min(e.min, v.position);
        e.max = glm::max(e.max, v.position);
    }
    return e;
}

}  // namespace

struct ShapeCase {
    const char* name;
    glm::vec3 size;
    float boundsRadius;  // the farthest point from the centre
};

class BuiltinShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltinShapeTest, HasTheSizeScenesAssumeCentredOnTheOrigin) {
    for (const bool coarse : {false, true}) {
        const MeshData mesh = BuiltinMeshes::Build(GetParam().name, coarse);
        ASSERT_FALSE(mesh.indices.empty());
        const Extent e = ExtentOf(mesh);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(e.max[axis] - e.min[axis], GetParam().size[axis], 1e-4f) << "axis " << axis;
            // The sum of both ends is twice the middle, so zero means centred on this axis.
            EXPECT_NEAR(e.max[axis] + e.min[axis], 0.0f, 1e-4f) << "axis " << axis;
        }
        EXPECT_NEAR(mesh.boundsRadius, GetParam().boundsRadius, 1e-4f);
    }
}

// The renderer culls back faces, so every triangle must wind toward its own normals; unit normals
// keep the lighting right.
TEST_P(BuiltinShapeTest, TrianglesFaceOutAlongUnitNormals) {
    for (const bool coarse : {false, true}) {
        const MeshData mesh = BuiltinMeshes::Build(GetParam().name, coarse);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto& a = mesh.vertices[mesh.indices[i]];
            const auto& b = mesh.vertices[mesh.indices[i + 1]];
            const auto& c = mesh.vertices[mesh.indices[i + 2]];
            // The length is twice the triangle's area, so zero means repeated or collinear
            // corners. The direction follows the corner order: swapping two corners flips the sign
            // of the dot products below.
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
            for (const auto* v : {&a, &b, &c}) {
                ASSERT_NEAR(glm::length(v->normal), 1.0f, 1e-4f);
                ASSERT_GT(glm::dot(face, v->normal), 0.0f) << "triangle " << i / 3 << " winds inward";
            }
        }
    }
}

// The radii follow from the half sizes: the cylinder's rim is 0.5 out and 1 up, giving sqrt(0.25 +
// 1), and the plane's corner is 5 by 5, giving sqrt(50).
INSTANTIATE_TEST_SUITE_P(Shapes, BuiltinShapeTest,
                         ::testing::Values(ShapeCase{"cube", {1, 1, 1}, std::sqrt(0.75f)},
                                           ShapeCase{"sphere", {1, 1, 1}, 0.5f}, ShapeCase{"capsule", {1, 2, 1}, 1.0f},
                                           ShapeCase{"cylinder", {1, 2, 1}, std::sqrt(1.25f)},
                                           ShapeCase{"plane", {10, 0, 10}, std::sqrt(50.0f)},
                                           ShapeCase{"quad", {1, 1, 0}, std::sqrt(0.5f)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuiltinMeshesTest, FlatShapesFaceTheDocumentedWay) {
    EXPECT_EQ(BuiltinMeshes::Build("plane").vertices[0].normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(BuiltinMeshes::Build("quad").vertices[0].normal, glm::vec3(0, 0, -1));
}

TEST(BuiltinMeshesTest, UnknownNameBuildsNothing) {
    // Names are case sensitive, so "Cube" is not "cube".
    EXPECT_FALSE(BuiltinMeshes::Has("Cube"));
    EXPECT_TRUE(BuiltinMeshes::Build("teapot").vertices.empty());
}

}  // namespace uf
