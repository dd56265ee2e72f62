// Minimap markers (StayInside1): over their owner at their own height, and held on the rim of
// the map around the map camera, which rides under the player, when the owner is farther.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "game/player/StayInside1.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class MapMarkerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("checkpoint/map_markers.json", 1);
        Frames(1);
    }
    static glm::vec3 MarkerAt(const std::string& owner) {
        return Object("/" + owner + "/Marker")->transform()->position();
    }
};

TEST_F(MapMarkerTest, AMarkerStaysOverItsOwnerWithinTheMapAndOnTheRimBeyondIt) {
    // The map's centre: the camera's world place (100, 40, 0), half a metre lower.
    struct Case {
        const char* owner;
        glm::vec3 expected;
    };
    for (const Case& c :
         {Case{"Near", {110, 39.5f, 0}}, Case{"Far", {130, 39.5f, 0}}, Case{"Behind", {100, 39.5f, -30}}}) {
        SCOPED_TRACE(c.owner);
        const glm::vec3 at = MarkerAt(c.owner);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3);
        EXPECT_NEAR(at.y, c.expected.y, 1e-3);
        EXPECT_NEAR(at.z, c.expected.z, 1e-3);
    }
    EXPECT_EQ(Find<StayInside1>("/Far/Marker")->MinimapCam.get(), Object("/Player/MapCamera")->transform())
        << "taken from the level controller";
}

TEST_F(MapMarkerTest, AMarkerFollowsItsOwnerAndComesBackOffTheRim) {
    Object("/Far")->transform()->SetPosition({10, 0, 20});
    Object("/Player")->transform()->SetPosition({0, 0, 0});  // the map moves away from Near
    Frames(1);
    const glm::vec3 far = MarkerAt("Far");
    const glm::vec3 near = MarkerAt("Near");
    EXPECT_NEAR(far.x, 10, 1e-3) << "now within the map: at the owner";
    EXPECT_NEAR(far.z, 20, 1e-3);
    EXPECT_NEAR(far.y, 39.5f, 1e-3) << "the marker's height is its own";
    EXPECT_GT(near.x, 29.99f);  // 110 m away from the new centre: on the rim
    EXPECT_LT(near.x, 30.01f);
}

// The map's camera draws the checkpoints' markers half a metre under itself: with its near plane
// a metre off, every marker was cut away and the minimap showed no checkpoint at all.
class CampaignMapMarkerTest : public GameFixture {};

TEST_F(CampaignMapMarkerTest, TheMapCameraDrawsEveryCheckpointMarkerNearOrOnTheRim) {
    engine.SetBuildPath(1, std::string(UF_SOURCE_DIR) + "/scenes/checkpoint.json");
    ASSERT_TRUE(engine.LoadNow(1).empty());
    Frames(2);
    const Camera* map = Find<Camera>("/Player/MinimapCamera");
    ASSERT_NE(map, nullptr);
    const Transform* view = map->transform();
    int seen = 0;
    for (const StayInside1* marker : FindObjectsOfType<StayInside1>()) {
        if (!marker->isActiveAndEnabled()) continue;
        ++seen;
        const float depth = glm::dot(marker->transform()->position() - view->position(), view->forward());
        EXPECT_GT(depth, map->EffectiveNear()) << Engine::PathOf(marker->gameObject());
        EXPECT_LT(depth, map->farClip) << Engine::PathOf(marker->gameObject());
    }
    EXPECT_GE(seen, 2);
}

}  // namespace
}  // namespace uf
