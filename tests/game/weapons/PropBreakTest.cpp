// The breakable props of the shipped worlds (barrels, crates, the police car) are drawn by the
// pieces of their models and break into exactly those pieces.
#include <gtest/gtest.h>

#include <cstdio>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/weapons/DestructibleProps.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class PropBreakTest : public GameFixture {};

// The size of a mesh's box, from its vertices.
glm::vec3 Extent(const MeshData& mesh) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshData::Vertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return hi - lo;
}

struct Piece {
    MeshRenderer* renderer;
    glm::vec3 start;
};

TEST_F(PropBreakTest, EveryWorldsPropsAreModelPiecesThatFlyApartWhenTheyBreak) {
    const auto& variants = ProjectSettings::Current().sceneVariants;
    ASSERT_GT(variants.size(), 2u);
    for (const std::string& file : variants[2]) {
        SCOPED_TRACE(file);
        engine.SetBuildPath(2, file);
        ASSERT_TRUE(engine.LoadNow(2).empty());
        Frames(1);
        std::vector<DestructibleProps*> props = FindObjectsOfType<DestructibleProps>();
        ASSERT_EQ(props.size(), 6u) << "three barrels, two crates and the police car";
        std::vector<Piece> pieces;
        for (DestructibleProps* prop : props) {
            SCOPED_TRACE(prop->name());
            ASSERT_GE(prop->childRenderers.size(), 3u);
            for (const Ref<MeshRenderer>& r : prop->childRenderers) {
                EXPECT_EQ(r->mesh.rfind("assets/props/", 0), 0u) << r->mesh << ": a piece of the prop's model";
                EXPECT_NE(r->mesh.find(".glb#"), std::string::npos) << r->mesh;
                EXPECT_GE(r->MeshId(), 0) << r->mesh;
                const auto* c = r->GetComponent<BoxCollider>();
                ASSERT_NE(c, nullptr);
                EXPECT_FALSE(c->enabled()) << "a whole prop is hit by its own box";
                // the piece flies as the body it is drawn as
                if (r->MeshId() >= 0) {
                    const glm::vec3 extent = Extent(MeshLibrary::Instance().Get(r->MeshId()));
                    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(c->size[axis], extent[axis], 0.01f) << r->mesh;
                }
                pieces.push_back({r.get(), r->transform()->position()});
            }
            prop->OnDamage(prop->Health);
            EXPECT_TRUE(prop->hasExploded);
        }
        Frames(30);
        int moved = 0;
        for (const Piece& p : pieces) {
            EXPECT_NE(p.renderer->GetComponent<Rigidbody>(), nullptr);
            EXPECT_TRUE(p.renderer->GetComponent<Collider>()->enabled());
            if (glm::distance(p.renderer->transform()->position(), p.start) > 0.2f) ++moved;
        }
        EXPECT_GT(moved, static_cast<int>(pieces.size()) / 2) << "the pieces are thrown apart";
    }
}

TEST_F(PropBreakTest, ThePropScriptWritesThePrefabsFromTheModelsAsCommitted) {
    // The prefabs place each piece where its model says: a model remade without its prefabs
    // would leave the pieces where the old ones were.
    const std::string cmd = std::string("cd ") + UF_SOURCE_DIR + " && python3 tools/scenes/props.py --check 2>&1";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    std::string out;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << out;
}

}  // namespace
}  // namespace uf
