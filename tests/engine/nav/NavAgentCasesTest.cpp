/*
 * Puts NavMeshAgents on a small built level and steps the engine to see how they behave in awkward
 * cases: targets they can't reach, slopes, warps, parents, disabling and crowds. The fixture adds
 * a high block, a ramp and a ledge to the shared wall level and builds the navmesh before each
 * test. Tests create agents, give them a destination and then run frames, as walking takes place
 * only while the engine steps.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "tests/engine/nav/NavTestSupport.h"

namespace uf {
namespace {

class NavAgentCases : public NavTest {
protected:
    // The base SetUp comes first; the navigation system used for the build is ready only after it.
    // All geometry must be added before Build.
    void SetUp() override {
        NavTest::SetUp();
        NavGeometry level = WallLevel();
        AddBlock(level, {6, 0.5f, -6}, {3, 1, 3});  // a block too high to step onto
        // A 20 degree ramp up to a 1 m ledge along the z = -9 side.
        const float run = 1.0f / std::tan(glm::radians(20.0f));
        // Two triangles make the ramp's rectangle, wound so that their normals point up. It rises
        // from y 0 at x = -8 to y 1 at x = -8 + run, where run is about 2.75 m.
        level.AddTriangle({-8, 0, -10}, {-8, 0, -8}, {-8 + run, 1, -8});
        level.AddTriangle({-8, 0, -10}, {-8 + run, 1, -8}, {-8 + run, 1, -10});
        // The 4 m wide ledge is centred 2 m past the ramp's end, so its edge meets the top of the
        // ramp without a gap.
        AddBlock(level, {-8 + run + 2, 0.5f, -9}, {4, 1, 2});
        rampEnd = -8 + run;
        system->Build(level);
    }
    // The x where the ramp reaches the ledge, about -5.25. Set in SetUp.
    float rampEnd = 0.0f;
};

TEST_F(NavAgentCases, ADestinationFarFromTheMeshIsRefusedAndThePathKept) {
    NavMeshAgent* agent = MakeAgent("Walker", {-5, 0, 6});
    ASSERT_TRUE(agent->SetDestination({5, 0, 6}));
    // The refusal must leave the earlier destination and path untouched.
    EXPECT_FALSE(agent->SetDestination({60, 0, 60}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(glm::length(agent->destination() - glm::vec3(5, 0, 6)), 0.01f);
}

// Other than a point far from the mesh, this one is accepted: the agent goes to the nearest place
// it can reach and its path ends there.
TEST_F(NavAgentCases, AnUnreachableDestinationLeadsAsNearAsTheMeshGoes) {
    NavMeshAgent* agent = MakeAgent("Walker", {2, 0, -6});
    ASSERT_TRUE(agent->SetDestination({6, 1, -6}));  // on top of the high block
    EXPECT_LT(WalkOut(agent), 600);
    const glm::vec3 at = agent->transform()->position();
    EXPECT_NEAR(at.y, 0.0f, 0.02f);
    // At the block's foot, its clearance away from it (on whichever side is nearest).
    const float outside = glm::length(glm::max(glm::abs(glm::vec2(at.x - 6, at.z + 6)) - 1.5f, 0.0f));
    // outside is the flat distance to the block's 3 m square, 0 within it. At x = 4, z = -6 it is
    // |4 - 6| - 1.5 = 0.5 along x and 0 along z, so 0.5.
    EXPECT_NEAR(outside, 0.5f, 0.2f);
}

TEST_F(NavAgentCases, FeetFollowTheRampUpToTheLedge) {
    NavMeshAgent* agent = MakeAgent("Climber", {-8.5f, 0, -5});
    ASSERT_TRUE(agent->SetDestination({rampEnd + 2, 1, -9}));
    // Tracked over the whole walk, because the final height alone would not show a hop above the
    // ledge on the way.
    float highest = 0.0f;
    for (int i = 0; i < 600 && agent->hasPath(); ++i) {
        engine.Frame(kDt);
        const glm::vec3 p = agent->transform()->position();
        // Stays clear of the ramp's borders, where the height blends into the floor or the ledge.
        // At x = -7 the expected height is 1 m times tan 20 degrees, about 0.36.
        if (p.z < -8.2f && p.z > -9.8f && p.x > -7.5f && p.x < rampEnd - 0.5f) {  // on the ramp
            // Voxels put a slope's surface a little high: within a few cells of it.
            EXPECT_NEAR(p.y, (p.x + 8.0f) * std::tan(glm::radians(20.0f)), 0.15f) << p.x;
        }
        highest = std::max(highest, p.y);
    }
    EXPECT_NEAR(agent->transform()->position().y, 1.0f, 0.02f);
    EXPECT_LT(highest, 1.05f);
}

TEST_F(NavAgentCases, WarpMovesTheAgentAtRestWithoutAPath) {
    NavMeshAgent* agent = MakeAgent("Walker", {-5, 0, 6});
    ASSERT_TRUE(agent->SetDestination({5, 0, 6}));
    // Gets the agent moving, so the zero velocity after the warp means something.
    Frames(30);
    ASSERT_TRUE(agent->Warp({-6, 0.5f, -6}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(glm::length(agent->velocity()), 0.0f);
    // More frames show that the old walk does not resume. The target was half a metre above the
    // floor; the agent ends up on it.
    Frames(30);
    EXPECT_LT(Flat(agent->transform()->position(), {-6, 0, -6}), 1e-3f);
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.02f);
    EXPECT_FALSE(agent->Warp({60, 0, 60}));  // nowhere near the mesh: stays
    EXPECT_LT(Flat(agent->transform()->position(), {-6, 0, -6}), 1e-3f);
}

TEST_F(NavAgentCases, ResetPathBrakesToAHalt) {
    NavMeshAgent* agent = MakeAgent("Walker", {-5, 0, 6});
    ASSERT_TRUE(agent->SetDestination({5, 0, 6}));
    Frames(60);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    // The path goes at once, but the speed is only required to be gone after these frames. Ending
    // at x below 0 shows that it stopped well short of x = 5.
    Frames(60);
    EXPECT_EQ(glm::length(agent->velocity()), 0.0f);
    EXPECT_LT(agent->transform()->position().x, 0.0f);
}

TEST_F(NavAgentCases, MovedByHandItWalksOnFromThere) {
    NavMeshAgent* agent = MakeAgent("Walker", {-5, 0, 6});
    ASSERT_TRUE(agent->SetDestination({5, 0, 6}));
    Frames(30);
    // No new SetDestination follows: the agent takes the new place as its own and keeps its goal.
    // The straight distance grows from 10 m to about 16 m, hence the larger limit below.
    agent->transform()->SetPosition({-6, 0, -6});
    engine.Frame(kDt);
    EXPECT_LT(Flat(agent->transform()->position(), {-6, 0, -6}), 0.1f);
    EXPECT_LT(WalkOut(agent), 900);
    EXPECT_LT(Flat(agent->transform()->position(), {5, 0, 6}), 0.06f);
}

TEST_F(NavAgentCases, AnAgentUnderAParentWalksInTheWorld) {
    GameObject* holder = GameObject::Create("Dog");
    holder->transform()->SetLocalPosition({1, 0, 1});
    // A quarter turn about y takes the parent's local z axis to world x, so the local offset (0,
    // 0, 6) becomes (6, 0, 0) from the parent at (1, 0, 1).
    holder->transform()->SetLocalEulerAngles({0, 90, 0});
    NavMeshAgent* agent = MakeAgent("Body", {0, 0, 0});
    agent->transform()->SetParent(holder->transform(), false);
    agent->transform()->SetLocalPosition({0, 0, 6});  // world (7, 0, 1)
    // Destinations are world positions, whatever the parent's turn.
    ASSERT_TRUE(agent->SetDestination({7, 0, 8}));
    EXPECT_LT(WalkOut(agent), 600);
    EXPECT_LT(Flat(agent->transform()->position(), {7, 0, 8}), 0.06f);
    EXPECT_EQ(agent->transform()->parent(), holder->transform());
    const glm::vec3 arrived = agent->transform()->position();
    holder->transform()->SetLocalPosition({1, 0, 0});  // the parent carries the agent along
    engine.Frame(kDt);
    EXPECT_LT(Flat(agent->transform()->position(), arrived - glm::vec3(0, 0, 1)), 1e-3f);
}

TEST_F(NavAgentCases, DisabledAgentsStandAndComeBackWithoutAPath) {
    NavMeshAgent* agent = MakeAgent("Walker", {-5, 0, 6});
    ASSERT_TRUE(agent->SetDestination({5, 0, 6}));
    Frames(30);
    agent->SetEnabled(false);
    const glm::vec3 at = agent->transform()->position();
    // Shows that the agent really stands: its position must be exactly the same afterwards.
    Frames(30);
    EXPECT_EQ(agent->transform()->position(), at);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({5, 0, 6}));
    agent->SetEnabled(true);
    // Rejoining the mesh takes a frame. The old path does not come back, so a new destination is
    // needed.
    Frames(1);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(agent->SetDestination({5, 0, 6}));
    EXPECT_LT(WalkOut(agent), 600);
}

TEST_F(NavAgentCases, AnAgentOffTheMeshWarnsOnceAndWaits) {
    NavMeshAgent* agent = MakeAgent("Lost", {40, 0, 40});
    // Ten frames off the mesh and a refused destination must add up to one warning, not one per
    // frame.
    Frames(10);
    EXPECT_FALSE(agent->SetDestination({5, 0, 6}));
    ASSERT_EQ(CountLog(LogLevel::Warning), 1);
    EXPECT_EQ(Debug::Entries().front().text, "NavMeshAgent on \"Lost\" is not close enough to the navmesh");
    agent->transform()->SetPosition({5, 0, -6});  // brought onto the level, it joins
    // No call is needed to join: the agent is picked up in the next frame once it stands near the
    // mesh.
    Frames(1);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({5, 0, 6}));
}

TEST_F(NavAgentCases, ACrowdOfTwoHundredAllWalk) {
    std::vector<NavMeshAgent*> agents;
    std::vector<glm::vec3> starts;
    for (int i = 0; i < 200; ++i) {  // more than the crowd first makes room for
        // Rows of 20: agent 25 stands in column 5 of row 1, at x = -4.5 and z = 5.9.
        starts.emplace_back(-9.0f + static_cast<float>(i % 20) * 0.9f, 0, 5.5f + static_cast<float>(i / 20) * 0.4f);
        agents.push_back(MakeAgent("A" + std::to_string(i), starts.back()));
        // Rows are 0.4 m apart, so a radius of 0.2 lets neighbours just touch instead of overlap.
        agents.back()->radius = 0.2f;
    }
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination({0, 0, -8}));
    Frames(120);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(agents[i]->isOnNavMesh());
        // All head for one point and get in each other's way, so only a start is asked for, not an
        // arrival.
        EXPECT_GT(Flat(agents[i]->transform()->position(), starts[i]), 0.3f) << agents[i]->gameObject()->name;
    }
}

// Late starts where Doomed did but is sent elsewhere, so arriving at its own goal shows that
// nothing of the old walk carried over. Other walks through the removal and the new arrival
// undisturbed.
TEST_F(NavAgentCases, AgentsDestroyedOnTheWayLeaveTheOthersWalking) {
    NavMeshAgent* doomed = MakeAgent("Doomed", {-5, 0, 6});
    NavMeshAgent* other = MakeAgent("Other", {-5, 0, 8});
    ASSERT_TRUE(doomed->SetDestination({5, 0, 6}));
    ASSERT_TRUE(other->SetDestination({5, 0, 8}));
    Frames(20);
    Object::Destroy(doomed->gameObject());
    Frames(1);
    NavMeshAgent* late = MakeAgent("Late", {-5, 0, 6});  // takes the freed place in the crowd
    ASSERT_TRUE(late->SetDestination({-5, 0, -6}));
    EXPECT_LT(WalkOut(other), 600);
    EXPECT_LT(Flat(other->transform()->position(), {5, 0, 8}), 0.06f);
    EXPECT_LT(WalkOut(late), 600);
    EXPECT_LT(Flat(late->transform()->position(), {-5, 0, -6}), 0.06f);
}

}  // namespace
}  // namespace uf
