#include <gtest/gtest.h>

#include "engine/render/BuiltinMeshes.h"
#include "engine/render/MeshClosure.h"
#include "engine/render/MeshLibrary.h"

namespace uf {
namespace {

const MeshData& Builtin(const char* name) {
    const MeshLibrary& library = MeshLibrary::Instance();
    return library.Get(library.BuiltinId(name));
}

// A tetrahedron by its four corners, each triangle wound outwards.
MeshData Tetrahedron() {
    MeshData m;
    for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
        m.vertices.push_back({p});
    m.indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    return m;
}

TEST(MeshClosureTest, ClosedSurfacesAreToldFromOpenOnes) {
    EXPECT_TRUE(IsClosedMesh(Builtin("cube")));  // corners split per face still join by position
    EXPECT_TRUE(IsClosedMesh(Tetrahedron()));
    EXPECT_FALSE(IsClosedMesh(Builtin("quad")));
    EXPECT_FALSE(IsClosedMesh(Builtin("plane")));
    EXPECT_FALSE(IsClosedMesh(MeshData{}));
    MeshData holed = Tetrahedron();
    holed.indices.resize(9);  // one face gone
    EXPECT_FALSE(IsClosedMesh(holed));
    MeshData flipped = Tetrahedron();
    std::swap(flipped.indices[1], flipped.indices[2]);  // one face wound the other way
    EXPECT_FALSE(IsClosedMesh(flipped));
    MeshData broken = Tetrahedron();
    broken.indices[4] = 9;  // a corner that is not there
    EXPECT_FALSE(IsClosedMesh(broken));
}

}  // namespace
}  // namespace uf
