// Every enemy of every environment stands on its world's ground, inside the play area: one that
// stands off the floor or outside the walls can never be reached, and as each one counts towards
// the level's total, its level could never be finished.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kits/fps/ShooterEnemy.h"
#include "kits/fps/Turret.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class EnvironmentGroundTest : public GameFixture {};

TEST_F(EnvironmentGroundTest, EveryEnemyStandsOnTheGroundInsideTheWorld) {
    const auto& variants = ProjectSettings::Current().sceneVariants;
    ASSERT_GT(variants.size(), 2u);
    for (const std::string& file : variants[2]) {
        engine.SetBuildPath(2, file);
        ASSERT_TRUE(engine.LoadNow(2).empty()) << file;
        Frames(1);
        std::vector<GameObject*> enemies;
        engine.ForEachObject(
            [&](GameObject& go) {
                if (go.GetComponent<NavMeshAgent>() || go.GetComponent<ShooterEnemy>() || go.GetComponent<Turret>())
                    enemies.push_back(&go);
            },
            true);
        EXPECT_GT(enemies.size(), 8u) << file;
        for (GameObject* enemy : enemies) {
            // straight down from a metre up: the first thing below is the world's static ground
            const glm::vec3 from = enemy->transform()->position() + glm::vec3(0.0f, 1.0f, 0.0f);
            bool ground = false;
            for (const RaycastHit& hit : Physics::RaycastAll(from, {0.0f, -1.0f, 0.0f}, 3.0f, Physics::kAllLayers,
                                                             QueryTriggerInteraction::Ignore))
                ground = ground || hit.collider->gameObject()->isStatic;
            EXPECT_TRUE(ground) << file << ": " << Engine::PathOf(enemy) << " has no ground under it";
            // and the player's side of the world's edge: no wall between it and the player's start
            const glm::vec3 player = Object("/Player")->transform()->position() + glm::vec3(0.0f, 1.0f, 0.0f);
            for (const RaycastHit& wall : Physics::RaycastAll(player, from - player, glm::length(from - player)))
                EXPECT_FALSE(wall.collider->gameObject()->name.rfind("Edge", 0) == 0)
                    << file << ": " << Engine::PathOf(enemy) << " stands beyond "
                    << Engine::PathOf(wall.collider->gameObject());
        }
    }
}

}  // namespace
}  // namespace uf
