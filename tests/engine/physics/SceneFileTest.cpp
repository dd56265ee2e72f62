/*
 * Loads physics scenes from JSON and checks what comes of them. One test steps a whole yard
 * through the fixture's engine, then reads contact logs, resting heights and ray hits, which hold
 * only once the bodies have settled. The other checks a scene file written on the spot and expects
 * one exact error.
 */
#include "PhysicsFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneLoader.h"

namespace uf {
namespace {

class SceneFileTest : public PhysicsFixture {};

TEST_F(SceneFileTest, AYardOfWallsFloorTriggerAndBodiesRunsHeadless) {
    const auto problems = SceneLoader::Load(engine_, std::string(UF_SOURCE_DIR) + "/tests/scenes/physics/yard.json", 0);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(problems.empty()) << problems.front();
    GameObject* crate = GameObject::Find("Crate");
    GameObject* barrel = GameObject::Find("Barrel");
    ASSERT_TRUE(crate && barrel);
    const int walls = 1 << 10;

    Step(150);  // three seconds
    EXPECT_EQ(GameObject::Find("Pit")->GetComponent<ContactLog>()->calls, std::vector<std::string>{"Enter:Crate"});
    EXPECT_EQ(crate->GetComponent<ContactLog>()->calls, (std::vector<std::string>{"Enter:Pit", "Hit:Floor"}));
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(barrel->transform()->position().y, 0.4f, 0.03f);  // lying on its side

    RaycastHit hit;
    // With the crate's centre at 0.5 and its top at 1, a ray from y = 10 travels 9.
    ASSERT_TRUE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, hit, 100, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.transform, crate->transform());
    EXPECT_NEAR(hit.distance, 9.0f, 0.05f);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, 100, walls));
    EXPECT_EQ(hit.collider->name(), "East");
    EXPECT_NEAR(hit.point.x, 14.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {-1, 0, 0}, hit, 100, walls));
    EXPECT_EQ(hit.collider->name(), "West");
    EXPECT_NEAR(hit.point.x, -14.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, ~walls));  // only walls that way
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 7.4f));       // the inactive ball takes no part
}

TEST_F(SceneFileTest, AControllerNamingAnUnknownLayerIsRefused) {
    ProjectSettings::Current().layers[8] = "Enemy";
    const auto file = std::filesystem::path(::testing::TempDir()) / "controller_layers.json";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // Check reads it.
    std::ofstream(file) << R"({"format": 1, "objects": [{"components": [
        {"type": "CharacterController", "notPushedBy": ["Enemy", "Enemies"]}]}]})";
    // "Enemy" at index 0 resolves through layer 8, so the path must point at index 1 alone.
    EXPECT_EQ(SceneLoader::Check(engine_, file.string()),
              std::vector<std::string>{file.string() + ":/objects/0/components/0/notPushedBy/1: no layer named \"Enemies\""});
}

}  // namespace
}  // namespace uf
