// The camp's tents stop shots where they are drawn and nowhere else: one box round a whole tent
// was an invisible wall at head height over its sloping roof, where a player (and the bot) saw a
// soldier's head behind the tent, aimed and never hit it, while the soldier fired into the tent.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class CampCoverTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine.SetBuildPath(2, std::string(UF_SOURCE_DIR) + "/scenes/soldiers.json");
        ASSERT_TRUE(engine.LoadNow(2).empty());
        Frames(1);
    }
    // A shot through the tent's local point (x, y, z) along its local `axis`: does the tent stop it?
    static bool Stops(const Transform& tent, glm::vec3 at, glm::vec3 axis) {
        const glm::vec3 from = tent.TransformPoint(at - 4.0f * axis);
        const glm::vec3 to = tent.TransformPoint(at + 4.0f * axis);
        RaycastHit hit;
        if (!Physics::Linecast(from, to, hit, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore))
            return false;
        for (const Transform* t = hit.collider->transform(); t; t = t->parent())
            if (t == &tent) return true;
        return false;
    }
};

TEST_F(CampCoverTest, EveryTentStopsShotsThroughItsWallsAndRoofButNotOverTheEaves) {
    const Transform* tents = Object("/Camp/Tents")->transform();
    ASSERT_EQ(tents->childCount(), 6);
    const glm::vec3 across(1, 0, 0), along(0, 0, 1);  // the ridge runs along the tent's z
    struct Case {
        glm::vec3 at, axis;
        bool stops;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0.6f, 0}, across, true, "through the wall"},
        {{0, 1.5f, 0}, across, true, "through the roof's slopes"},
        {{0, 2.0f, 0}, across, true, "through the roof under the ridge"},
        {{0, 2.4f, 0}, across, false, "over the ridge"},
        {{1.3f, 1.5f, 0}, along, false, "over the eaves"},
        {{-1.3f, 1.5f, 0}, along, false, "over the other eaves"},
    };
    for (int i = 0; i < tents->childCount(); ++i) {
        const Transform& tent = *tents->GetChild(i);
        for (const Case& c : cases)
            EXPECT_EQ(Stops(tent, c.at, c.axis), c.stops) << tent.gameObject()->name << ": a shot " << c.what;
    }
}

}  // namespace
}  // namespace uf
