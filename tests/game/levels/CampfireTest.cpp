// The soldiers' camp as it shows: its fire burns and smokes (flames that lick up over the logs and
// die within a second, smoke that climbs well above them and widens as it goes), and its ground
// runs on into the fog instead of ending in a line a few metres past the fence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class CampfireTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine.SetBuildPath(2, std::string(UF_SOURCE_DIR) + "/scenes/soldiers.json");
        ASSERT_TRUE(engine.LoadNow(2).empty());
    }
};

TEST_F(CampfireTest, TheCampFireBurnsAndItsSmokeRisesAndSpreads) {
    Seconds(6);
    const glm::vec3 fire = Object("/Camp/Campfire")->transform()->position();
    const struct {
        const char* path;
        float lowest, highest, widest;  // heights above the fire's base, metres; size, metres
    } cases[] = {{"/Camp/Campfire/Flames", 0.0f, 1.5f, 0.6f}, {"/Camp/Campfire/Smoke", 0.5f, 6.0f, 3.0f}};
    for (const auto& c : cases) {
        const GameObject* go = Object(c.path);
        ASSERT_NE(go, nullptr) << c.path;
        const ParticleSystem* ps = go->GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr) << c.path;
        ASSERT_GE(ps->particles().size(), 5u) << c.path;
        float top = 0.0f, biggest = 0.0f;
        for (const Particle& p : ps->particles()) {
            EXPECT_GE(p.position.y - fire.y, c.lowest) << c.path;
            EXPECT_LE(p.position.y - fire.y, c.highest) << c.path;
            EXPECT_LE(glm::length(glm::vec2(p.position.x - fire.x, p.position.z - fire.z)), 1.5f) << c.path;
            top = std::max(top, p.position.y - fire.y);
            biggest = std::max(biggest, p.size);
        }
        EXPECT_LE(biggest, c.widest) << c.path;
        if (c.lowest > 0.0f) {
            EXPECT_GT(top, 2.0f) << "the smoke climbs above the camp";
            EXPECT_GT(biggest, 1.5f) << "and spreads as it goes";
        }
    }
}

TEST_F(CampfireTest, TheGroundRunsOnIntoTheFogFromEveryCornerOfTheCamp) {
    Frames(1);
    const RenderSettings* sky = Find<RenderSettings>("/RenderSettings");
    ASSERT_NE(sky, nullptr);
    ASSERT_TRUE(sky->fog);
    const GameObject* plain = Object("/Camp/FarGround");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Collider>(), nullptr) << "drawn only: the camp's own floor is what is walked on";
    const Transform* t = plain->transform();
    const glm::vec3 half = t->lossyScale() * 5.0f;  // the built-in plane is 10 m square
    EXPECT_LT(t->position().y, 0.0f) << "under the camp's floor";
    for (const glm::vec2 corner : {glm::vec2(-19.5f, -24.0f), glm::vec2(19.5f, -24.0f), glm::vec2(-19.5f, 19.5f),
                                   glm::vec2(19.5f, 19.5f)}) {
        EXPECT_GE(half.x - std::abs(corner.x - t->position().x), sky->fogEndDistance) << corner.x << " " << corner.y;
        EXPECT_GE(half.z - std::abs(corner.y - t->position().z), sky->fogEndDistance) << corner.x << " " << corner.y;
    }
}

}  // namespace
}  // namespace uf
