// Every enemy of every level scene starts in the open: one placed inside a wall, a container or
// a hangar can never be shot, and a level that chose it could never be finished (the bot found
// such spots in the street, the Area51 base and the soldiers' camp).
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class SpawnSpotsTest : public GameFixture {};

TEST_F(SpawnSpotsTest, NoEnemyStartsInsideASolid) {
    for (const std::string scene :
         {"checkpoint.json", "environment.json", "forest.json", "area51.json", "soldiers.json", "bonus.json"}) {
        engine.SetBuildPath(2, std::string(UF_SOURCE_DIR) + "/scenes/" + scene);
        const auto problems = engine.LoadNow(2);
        ASSERT_TRUE(problems.empty()) << scene << ": " << problems.front();
        int enemies = 0;
        engine.ForEachObject(
            [&](GameObject& go) {
                if (!go.GetComponent<NavMeshAgent>()) return;
                ++enemies;
                const glm::vec3 chest = go.transform()->position() + glm::vec3(0.0f, 1.0f, 0.0f);
                for (Collider* c :
                     Physics::OverlapSphere(chest, 0.3f, Physics::kAllLayers, QueryTriggerInteraction::Ignore))
                    EXPECT_FALSE(c->gameObject()->isStatic)
                        << scene << ": " << Engine::PathOf(&go) << " starts inside " << Engine::PathOf(c->gameObject());
            },
            true);
        EXPECT_GT(enemies, 0) << scene;
    }
}

}  // namespace
}  // namespace uf
