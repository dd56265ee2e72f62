/*
 * Sends agents over a baked level, a 20 m floor with a wall across its middle, and checks how they
 * move. The level is built before each test; a test then makes an agent, sets fields such as its
 * speed, gives it a destination and steps the engine in frames of 1/60 s. Walks at z = 0 have to
 * go round the wall, while those at z = 6 pass its end at z = 4 in a straight line. Distances
 * between points are measured on the floor plane, so a small height error of the navmesh does not
 * count in them. The crossing tests at the end send two agents into each other's way.
 */
#include <glm/vec2.hpp>

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestSupport.h"

namespace uf {
namespace {

class NavAgent : public NavTest {
protected:
    // The base SetUp goes first because it sets `system`, which the build needs. A fatal failure
    // in SetUp makes GoogleTest skip the test body, so no test walks a level without tiles.
    void SetUp() override {
        NavTest::SetUp();
        system->Build(WallLevel());
        ASSERT_GT(system->lastBuild().tiles, 0);
    }
};

// Sums the straight pieces between neighbouring corners. Starting at 1 gives a path of one corner
// or none the length 0.
float PathLength(const NavMeshPath& path) {
    float total = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i) total += glm::length(path.corners[i] - path.corners[i - 1]);
    return total;
}

TEST_F(NavAgent, WalksAroundTheWallAndStopsAtItsStoppingDistance) {
    NavMeshAgent* agent = MakeAgent("Walker", {-5, 0, 0});
    agent->stoppingDistance = 0.5f;
    const glm::vec3 goal{5, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_GT(agent->remainingDistance(), 10.5f);  // around the wall, not through it

    Transform* t = agent->transform();
    glm::vec3 last = t->position();
    float nearest = 1e9f;
    // 600 frames are 10 s, enough for the detour of some 13 m and for standing still at its end.
    for (int i = 0; i < 600; ++i) {
        engine.Frame(kDt);
        const glm::vec3 now = t->position();
        // The signs differ only in a frame that carries the agent over x = 0, the wall's middle
        // plane, and there it has to be beyond the wall's end.
        if ((last.x < 0.0f) != (now.x < 0.0f)) {
            EXPECT_GT(std::abs(now.z), 4.0f) << "crossed the wall at " << now.z;
        }
        // 0.25 is half the wall's thickness. The baked clearance is 0.5 m, so 0.3 leaves the agent
        // some room to cut the corner.
        if (std::abs(now.z) < 4.0f) {
            EXPECT_GT(std::abs(now.x), 0.25f + 0.3f) << "inside the wall's clearance";
        }
        EXPECT_NEAR(now.y, 0.0f, 0.02f);  // feet on the floor
        // The smallest distance over the whole walk is kept, so an agent that overran and then
        // came back would still be caught.
        nearest = std::min(nearest, Flat(now, goal));
        last = now;
    }
    EXPECT_LE(Flat(last, goal), 0.5f + 0.1f);
    EXPECT_GE(nearest, 0.5f - 0.1f);  // braked at the stopping distance, did not overrun it
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
}

TEST_F(NavAgent, CalculatePathGoesAroundTheWall) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(Flat(path.corners.front(), {-5, 0, 0}), 0.0f, 0.01f);
    EXPECT_NEAR(Flat(path.corners.back(), {5, 0, 0}), 0.0f, 0.01f);
    // Straight through the wall would be 10 m. Out to z = 4 at x = 0 and back in takes at least 2
    // * sqrt(25 + 16), about 12.8 m, so 12 tells the two apart.
    EXPECT_GT(PathLength(path), 12.0f);
}

TEST_F(NavAgent, ArrivingWithoutStoppingDistanceEndsThePath) {
    NavMeshAgent* agent = MakeAgent("Walker", {-5, 0, 6});
    ASSERT_TRUE(agent->SetDestination({5, 0, 6}));
    // WalkOut returns its limit of 1200 if the path never ends, so a count below 600 means arrival
    // within 10 s.
    EXPECT_LT(WalkOut(agent), 600);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_LT(Flat(agent->transform()->position(), {5, 0, 6}), 0.06f);
    // Facing the way it went (+x), turned no faster than its angular speed allows.
    EXPECT_NEAR(agent->transform()->eulerAngles().y, 90.0f, 5.0f);
}

TEST_F(NavAgent, TurnsAtItsAngularSpeed) {
    NavMeshAgent* agent = MakeAgent("Walker", {-5, 0, 6});
    agent->angularSpeed = 60.0f;
    ASSERT_TRUE(agent->SetDestination({-5, 0, -6}));  // straight behind it: a half turn
    Frames(30);
    const float yaw = agent->transform()->eulerAngles().y;
    // A turn of 30 degrees the other way reads as a yaw of 330, and min(330, 30) gives 30 again.
    const float turned = std::min(yaw, 360.0f - yaw);  // either way round
    EXPECT_LE(turned, 30.0f + 1e-3f);                  // 0.5 s at 60 degrees/s at most
    EXPECT_GE(turned, 28.0f);                          // turning from the first step on
}

// A turn that waited for some minimum speed would leave this agent facing the way it started.
TEST_F(NavAgent, CreepingAgentsTurnToo) {
    NavMeshAgent* dog = MakeAgent("Dog", {-5, 0, 6});
    dog->speed = 0.01f;  // a prowling zombie dog
    ASSERT_TRUE(dog->SetDestination({5, 0, 6}));
    Frames(60);
    EXPECT_NEAR(dog->transform()->eulerAngles().y, 90.0f, 1.0f);
    // One second at 0.01 m/s is 1 cm, so the agent has crept on while it turned.
    EXPECT_NEAR(Flat(dog->transform()->position(), {-5, 0, 6}), 0.01f, 0.002f);
}

TEST_F(NavAgent, StoppedAgentsBrakeKeepTheirPathAndResume) {
    NavMeshAgent* agent = MakeAgent("Walker", {-5, 0, 6});
    ASSERT_TRUE(agent->SetDestination({5, 0, 6}));
    Frames(60);
    agent->SetIsStopped(true);
    Frames(60);  // 3.5 m/s braking at 8 m/s² takes under half a second
    const glm::vec3 halted = agent->transform()->position();
    Frames(60);
    // Exact equality on purpose: after the second given to braking not even a slow drift is
    // allowed.
    EXPECT_EQ(agent->transform()->position(), halted);
    EXPECT_EQ(glm::length(agent->velocity()), 0.0f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_TRUE(agent->isStopped());
    // No new SetDestination: the agent has to go on along the path it kept.
    agent->SetIsStopped(false);
    EXPECT_LT(WalkOut(agent), 600);
    EXPECT_LT(Flat(agent->transform()->position(), {5, 0, 6}), 0.06f);
}

TEST_F(NavAgent, SpeedZeroHoldsTheAgentWhereItIs) {
    NavMeshAgent* agent = MakeAgent("Walker", {-5, 0, 6});
    agent->speed = 0.0f;
    ASSERT_TRUE(agent->SetDestination({5, 0, 6}));
    Frames(60);
    EXPECT_LT(Flat(agent->transform()->position(), {-5, 0, 6}), 1e-3f);
    // The new speed has to reach an agent already under way. A second at 2 m/s covers at most 2 m,
    // and the bound of 1 m leaves time to speed up.
    agent->speed = 2.0f;
    Frames(60);
    EXPECT_GT(Flat(agent->transform()->position(), {-5, 0, 6}), 1.0f);
}

TEST_F(NavAgent, TimeScaleZeroFreezesAgents) {
    NavMeshAgent* agent = MakeAgent("Walker", {-5, 0, 6});
    ASSERT_TRUE(agent->SetDestination({5, 0, 6}));
    Frames(30);
    const glm::vec3 at = agent->transform()->position();
    const glm::quat facing = agent->transform()->rotation();
    Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_EQ(agent->transform()->position(), at);
    EXPECT_EQ(agent->transform()->rotation(), facing);
    EXPECT_TRUE(agent->hasPath());
    Time::SetTimeScale(2.0f);  // and twice as fast: 1 s of frames walks 7 m
    Frames(60);
    EXPECT_NEAR(Flat(agent->transform()->position(), at), 7.0f, 0.3f);
    // The time scale belongs to no engine instance, so it is put back for whatever runs next. The
    // checks since it was changed are EXPECTs, which do not leave the test, so this line is
    // reached even when they fail.
    Time::SetTimeScale(1.0f);
}

// Two walks that get in each other's way. The name becomes part of the test's name, so it has to
// be unique and made of letters and digits.
struct Crossing {
    const char* name;
    glm::vec3 fromA, toA, fromB, toB;
};

// NavAgent already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NavCrossing : public NavAgent, public ::testing::WithParamInterface<Crossing> {};

TEST_P(NavCrossing, AgentsKeepApartAndBothArrive) {
    const Crossing& c = GetParam();
    NavMeshAgent* a = MakeAgent("A", c.fromA);
    NavMeshAgent* b = MakeAgent("B", c.fromB);
    ASSERT_TRUE(a->SetDestination(c.toA));
    ASSERT_TRUE(b->SetDestination(c.toB));
    float closest = 1e9f;
    // Ends once both paths are done or after 15 s. A pair that blocks each other runs into the
    // limit and then fails the arrival checks below.
    for (int i = 0; i < 900 && (a->hasPath() || b->hasPath()); ++i) {
        engine.Frame(kDt);
        closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
    }
    // The circles may overlap by a fifth of their summed radii: with radii of 0.5 m each the
    // centres would have to stay more than 0.8 m apart.
    EXPECT_GT(closest, (a->radius + b->radius) * 0.8f);
    EXPECT_LT(Flat(a->transform()->position(), c.toA), 0.1f);
    EXPECT_LT(Flat(b->transform()->position(), c.toB), 0.1f);
}

// In Across, A has 2.5 m and B 2.2 m to go to (2, 7), where their lines meet, so at equal speeds
// they get there almost together. Glancing shifts one end by 0.3 m, so the two do not meet quite
// head on.
INSTANTIATE_TEST_SUITE_P(Paths, NavCrossing,
                         ::testing::Values(Crossing{"HeadOn", {-5, 0, 6}, {5, 0, 6}, {5, 0, 6}, {-5, 0, 6}},
                                           Crossing{"Glancing", {-5, 0, 6}, {5, 0, 6.3f}, {5, 0, 6.3f}, {-5, 0, 6}},
                                           Crossing{"Across", {-0.5f, 0, 7}, {5, 0, 7}, {2, 0, 4.8f}, {2, 0, 9.4f}},
                                           Crossing{"AroundTheWall", {-5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {-5, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace uf
