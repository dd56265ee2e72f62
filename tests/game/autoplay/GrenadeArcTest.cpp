// Where the bot judges a grenade would come down: along the throw's arc to the first solid, so a
// throw into a tent a few metres ahead (which dropped the grenade at the thrower's feet and
// killed him) is seen for what it is.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "game/autoplay/GrenadeArc.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class GrenadeArcTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("autoplay/throw.json", 1);
        Frames(1);
    }
    static std::optional<glm::vec3> Throw(const glm::vec3& velocity) {
        return GrenadeArc::FirstStrike({0.0f, 1.68f, 0.0f}, velocity, Physics::kDefaultRaycastLayers);
    }
};

TEST_F(GrenadeArcTest, AThrowComesDownWhereItsArcMeetsTheFirstSolid) {
    // Ahead into a tent 3.5 m off: it strikes its face.
    const auto tent = Throw({0.0f, 3.0f, 14.0f});
    ASSERT_TRUE(tent.has_value());
    EXPECT_NEAR(tent->z, 3.5f, 0.05f);

    // Over open ground the other way: 1.68 m up, 3 m/s up and 14 m/s on under 9.81 m/s² falls
    // after 0.966 s, 13.5 m off.
    const auto ground = Throw({0.0f, 3.0f, -14.0f});
    ASSERT_TRUE(ground.has_value());
    EXPECT_NEAR(ground->z, -13.53f, 0.1f);
    EXPECT_NEAR(ground->y, 0.0f, 0.05f);

    // Nothing in reach: still flying when the fuse burns down.
    EXPECT_FALSE(GrenadeArc::FirstStrike({0.0f, 1.68f, 0.0f}, {0.0f, 3.0f, 14.0f}, 0).has_value());
}

}  // namespace
}  // namespace uf
