/*
 * Checks the reading of mesh files, first from text in memory and then through a whole scene on
 * disk. The parser tests look at the triangles, shared vertices and bounds of good input, and at
 * the exact message for each kind of bad input. The last test writes a scene with one good and one
 * missing mesh, runs frames, and reads the outcome from the draw list and the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneLoader.h"

namespace uf {

TEST(MeshFileTest, ReadsPolygonsAsFansWithFlatNormalsWhereNoneAreGiven) {
    // The first face has no normals, so one is computed for it and it gets four vertices of its
    // own. The second counts back from the latest position: with four read, -4, -3 and -2 are
    // positions 1, 2 and 3. Its normal of length 2 must come out as a unit one.
    const auto r = MeshFile::Parse(
        "# a unit square in x-y, facing +z, then a triangle with its own normals\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vn 0 0 2\n"
        "o square\ns off\nvt 0 0\n"
        "f 1 2 3 4\n"
        "f -4//1 -3//1 -2//1\n",
        "square.obj");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.mesh.triangleCount(), 3u);
    EXPECT_EQ(r.mesh.vertices.size(), 4u + 3u);  // the flat face's own four, the shared three
    for (const auto& v : r.mesh.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, 1));
    // The four-cornered face is cut into a fan from its first corner, which keeps the winding of
    // the file in both triangles.
    EXPECT_EQ(std::vector<std::uint32_t>(r.mesh.indices.begin(), r.mesh.indices.begin() + 6),
              (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    // Measured from the middle of the square at (0.5, 0.5), not from the origin, from where the
    // far corner would be sqrt(2) away.
    EXPECT_NEAR(r.mesh.boundsRadius, std::sqrt(0.5f), 1e-5f);
}

TEST(MeshFileTest, SharesVerticesThatRepeatAPositionAndNormal) {
    // Six corners name only four different pairs of position and normal. The 7 in "4/7/1" is a
    // texture index; no such entry exists, yet it neither fails nor splits a vertex.
    const auto r =
        MeshFile::Parse("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\nf 1//1 3//1 4/7/1\n", "m");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.mesh.vertices.size(), 4u);
}

struct BadMesh {
    const char* text;
    const char* error;
};

class MeshFileErrorTest : public ::testing::TestWithParam<BadMesh> {};

TEST_P(MeshFileErrorTest, RefusesWithTheLineAndTheReason) {
    const auto r = MeshFile::Parse(GetParam().text, "bad.obj");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, GetParam().error);
    // A refused file leaves no half-read mesh behind, even when good positions came before the
    // fault.
    EXPECT_TRUE(r.mesh.vertices.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MeshFileErrorTest,
    ::testing::Values(
        BadMesh{"v 0 0 0\nv 1 0\n", "bad.obj:2: \"v\" needs exactly 3 numbers"},
        BadMesh{"v 0 0 zero\n", "bad.obj:1: \"zero\" is not a number"},
        BadMesh{"v 0 0 nan\n", "bad.obj:1: \"nan\" is not a number"},
        // Finite floats whose normals and bounds would overflow.
        BadMesh{"v 0 0 0\nv 3e38 0 0\nv 0 3e38 0\nf 1 2 3\n",
                "bad.obj:2: \"3e38\" is beyond the largest coordinate, 1e9"},
        BadMesh{"vn 0 -2e38 2e38\n", "bad.obj:1: \"-2e38\" is beyond the largest coordinate, 1e9"},
        BadMesh{"v 0 0 0\nv 1 0 0\nf 1 2\n", "bad.obj:3: a face needs at least 3 corners"},
        BadMesh{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "bad.obj:4: position 4 does not exist (there are 3)"},
        BadMesh{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 -4\n", "bad.obj:4: position -4 does not exist (there are 3)"},
        BadMesh{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "bad.obj:4: \"0\" is not a position index"},
        BadMesh{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//1 2 3\n", "bad.obj:4: normal 1 does not exist (there are 0)"},
        BadMesh{"vn 0 0 0\n", "bad.obj:1: a normal of length zero"},
        BadMesh{"\n\nbone 1 2 3\n", "bad.obj:3: unknown statement \"bone\""},
        BadMesh{"v 0 0 0\n# no faces\n", "bad.obj: the file has no faces"},
        BadMesh{"", "bad.obj: the file has no faces"}));

// A mesh renderer names files relative to its scene; a name that is neither a shape nor a
// readable mesh file is reported once, and the object is simply not drawn.
TEST(MeshFileTest, SceneMeshFilesResolveBesideTheSceneAndFaultsAreLoggedOnce) {
    // The process id keeps runs at the same time from sharing a directory.
    const auto dir = std::filesystem::temp_directory_path() / ("uf-mesh-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "meshes");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the scene loads.
    std::ofstream(dir / "meshes" / "tri.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    std::ofstream(dir / "scene.json") << R"({"format": 1, "objects": [
        {"name": "Camera", "position": [0, 0, -5], "components": [{"type": "Camera", "isMain": true}]},
        {"name": "Tri", "components": [{"type": "MeshRenderer", "mesh": "meshes/tri.obj"}]},
        {"name": "Missing", "components": [{"type": "MeshRenderer", "mesh": "meshes/none.obj"}]}]})";
    Engine engine;
    ASSERT_TRUE(SceneLoader::Load(engine, (dir / "scene.json").string(), 0).empty());
    engine.Frame(1.0 / 60);
    // A second frame gives the missing mesh another chance to be reported; the count below must
    // still be 1.
    engine.Frame(1.0 / 60);
    const FrameDrawList& frame = RenderSystem::Find()->LastFrame();
    ASSERT_EQ(frame.opaque.size(), 1u);
    // The mesh is known by its full path, which shows that the relative name was joined to the
    // scene's directory and not to the working one.
    EXPECT_EQ(MeshLibrary::Instance().NameOf(frame.opaque[0].mesh), (dir / "meshes" / "tri.obj").string());
    int errors = 0;
    // Counts every error in the log, so an unrelated one fails the test too.
    for (const LogEntry& e : Debug::Entries())
        if (e.level == LogLevel::Error) {
            ++errors;
            EXPECT_NE(e.text.find("MeshRenderer on /Missing: \"meshes/none.obj\" is not a built-in shape, and "),
                      std::string::npos)
                << e.text;
            EXPECT_NE(e.text.find("cannot read the mesh file"), std::string::npos) << e.text;
        }
    EXPECT_EQ(errors, 1);
    std::filesystem::remove_all(dir);
}

}  // namespace uf
