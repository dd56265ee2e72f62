/*
 * Loads scenes from JSON and checks what navigation makes of them. Loading a scene builds the
 * navmesh from its colliders, which is then probed at chosen spots; after that a soldier set up
 * entirely by the scene walks while its animator is watched. The last test only checks a faulty
 * scene and reads the problems reported.
 */
#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/nav/NavTestSupport.h"

namespace uf {
namespace {

std::string ScenePath(const char* file) { return std::string(UF_SOURCE_DIR) + "/tests/scenes/nav/" + file; }

using NavScene = NavTest;

TEST_F(NavScene, TheNavmeshComesFromTheStaticSolidCollidersOfTheLoadedScene) {
    const auto problems = SceneLoader::Load(engine, ScenePath("level.json"), 0);
    // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
    // empty list.
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_GT(system->lastBuild().tiles, 0);
    struct Spot {
        const char* what;
        glm::vec3 at;
        float nearestWalkable;  // how far the navmesh is from there
    };
    // For an obstacle the expected distance is its half width plus the 0.5 m clearance: the
    // boulder has radius 0.5 * 2 = 1, which makes 1.5. A collider that must not count leaves the
    // floor walkable at its very centre, hence 0.
    for (const Spot& s :
         {Spot{"open ground", {3, 0, -8}, 0.0f}, Spot{"the wall (box)", {0, 0, 0}, 0.25f + 0.5f},
          Spot{"the pillar (capsule)", {-5, 0, -5}, 0.5f + 0.5f},
          Spot{"the boulder (sphere scaled 2)", {5, 0, -7}, 1.0f + 0.5f},
          Spot{"a crate that is not static", {5, 0, -4}, 0.0f}, Spot{"a trigger zone", {5, 0, 5}, 0.0f},
          Spot{"a switched-off collider", {-5, 0, 5}, 0.0f}, Spot{"an inactive static object", {-5, 0, 7.5f}, 0.0f},
          Spot{"the collider of a child of a static object", {5, 0, 7}, 0.0f}}) {
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(s.at, 3.0f, hit)) << s.what;
        EXPECT_NEAR(hit.distance, s.nearestWalkable, 0.12f) << s.what;
        EXPECT_NEAR(hit.position.y, 0.0f, 0.02f) << s.what;
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 12}, 1.5f, hit));  // beyond the 20 m ground
}

TEST_F(NavScene, TheSoldierWalksToItsTargetAroundTheWall) {
    const auto problems = SceneLoader::Load(engine, ScenePath("level.json"), 0);
    ASSERT_TRUE(problems.empty()) << problems.front();
    Transform* soldier = GameObject::Find("Soldier")->transform();
    const Animator* animator = GameObject::Find("Soldier/Body")->GetComponent<Animator>();
    float fastest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        const glm::vec3 before = soldier->position();
        engine.Frame(kDt);
        const glm::vec3 now = soldier->position();
        if ((before.x < 0.0f) != (now.x < 0.0f)) {
            EXPECT_GT(std::abs(now.z), 4.0f);
        }
        // The peak is kept because the parameter has to rise to the walking speed on the way and
        // be back at 0 when the soldier stands.
        fastest = std::max(fastest, animator->GetFloat("Forward"));
    }
    EXPECT_NEAR(Flat(soldier->position(), {5, 0, 0}), 0.5f, 0.1f);
    EXPECT_NEAR(fastest, 3.0f, 0.05f);
    EXPECT_NEAR(animator->GetFloat("Forward"), 0.0f, 0.05f);

    // The same level again: the navmesh comes from the cache.
    ASSERT_TRUE(SceneLoader::Load(engine, ScenePath("level.json"), 0).empty());
    EXPECT_TRUE(system->lastBuild().fromCache);
}

TEST_F(NavScene, AgentsWithImpossibleSizesOrSpeedsAreRefused) {
    const auto problems = SceneLoader::Check(engine, ScenePath("faulty_agent.json"));
    // Both problems have to be reported in one go, not just the first.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("/components/0/speed: NavMeshAgent speed must not be negative"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("/components/0/radius: NavMeshAgent radius must be above 0"), std::string::npos)
        << problems[1];
}

}  // namespace
}  // namespace uf
