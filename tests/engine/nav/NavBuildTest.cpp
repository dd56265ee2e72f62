#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/nav/NavTestSupport.h"

namespace uf {
namespace {

using NavBuild = NavTest;

TEST_F(NavBuild, SamplePositionFindsTheFloorWithinReach) {
    system->Build(WallLevel());
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 1, 2}, 1.5f, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.02f);
    EXPECT_NEAR(hit.distance, 1.0f, 0.02f);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 1, 2}, 0.5f, hit));
    EXPECT_FALSE(hit.hit);
    // Inside the wall the nearest walkable point is the wall's clearance away from its face.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 2.0f, hit));
    EXPECT_NEAR(std::abs(hit.position.x), 0.25f + 0.5f, 0.1f);
    EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 0}, 5.0f, hit));  // off the level
}

TEST_F(NavBuild, RaycastStopsAtTheWallsClearance) {
    system->Build(WallLevel());
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit));
    EXPECT_NEAR(hit.position.x, -0.75f, 0.1f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f);
    EXPECT_NEAR(hit.distance, 4.25f, 0.1f);
    EXPECT_FALSE(NavMesh::Raycast({-5, 0, 6}, {5, 0, 6}, hit));  // past the wall's end
    EXPECT_NEAR(hit.position.x, 5.0f, 1e-3f);
}

// A level with a raised platform from x = 2 on; what reaches it decides whether the way there
// is complete.
struct Climb {
    const char* name;
    float stepHeight;   // a plain step up to the platform, or
    float rampDegrees;  // a ramp up to a platform 1.5 m high
    bool reachable;
};

class NavClimb : public NavTest, public ::testing::WithParamInterface<Climb> {};

TEST_P(NavClimb, StepsAndSlopesWithinTheAgentsReachAreWalked) {
    const Climb& c = GetParam();
    NavGeometry g;
    AddFloor(g, 20.0f);
    float height = c.stepHeight, start = 2.0f;
    if (c.rampDegrees > 0.0f) {
        height = 1.5f;
        const float run = height / std::tan(glm::radians(c.rampDegrees));
        g.AddTriangle({start, 0, -2}, {start, 0, 2}, {start + run, height, 2});
        g.AddTriangle({start, 0, -2}, {start + run, height, 2}, {start + run, height, -2});
        start += run;
    }
    AddBlock(g, {start + 3, height / 2, 0}, {6, height, 8});
    system->Build(g);
    NavMeshPath path;
    const glm::vec3 top{start + 3, height, 0};
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, top, path));
    EXPECT_EQ(path.status == NavMeshPathStatus::PathComplete, c.reachable);
    EXPECT_EQ(Flat(path.corners.back(), top) < 0.01f, c.reachable);
    if (c.reachable) {
        EXPECT_NEAR(path.corners.back().y, height, 0.1f);  // heights come in cells of 0.1 m
    }
}

INSTANTIATE_TEST_SUITE_P(Level, NavClimb,
                         ::testing::Values(Climb{"LowStep", 0.2f, 0, true}, Climb{"StepAtTheClimb", 0.35f, 0, true},
                                           Climb{"HighStep", 0.6f, 0, false}, Climb{"Wall", 1.0f, 0, false},
                                           Climb{"GentleRamp", 0, 30.0f, true}, Climb{"SteepRamp", 0, 60.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavBuild, TrianglesMarkedNotWalkableOnlyBlock) {
    NavGeometry g;
    AddFloor(g, 20.0f);
    NavGeometry roof;  // a slab on posts, high over the floor, that must not be stood on
    AddBlock(roof, {0, 3.1f, 0}, {4, 0.2f, 4});
    for (auto& w : roof.walkable) w = 0;
    g.Append(roof);
    system->Build(g);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 3.3f, 0}, 4.0f, hit));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.02f);  // the floor below, not the slab

    NavGeometry none;
    AddFloor(none, 20.0f);
    for (auto& w : none.walkable) w = 0;
    system->Build(none);
    EXPECT_EQ(system->world(), nullptr);
}

TEST_F(NavBuild, WithoutStaticGeometryThereIsNoNavmeshAndAgentsWait) {
    system->Build(NavGeometry{});
    EXPECT_EQ(system->world(), nullptr);
    NavMeshAgent* agent = MakeAgent("Idle", {1, 0, 1});
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    Frames(10);
    EXPECT_EQ(agent->transform()->position(), glm::vec3(1, 0, 1));
    EXPECT_FALSE(agent->isOnNavMesh());
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, 10.0f, hit));
    EXPECT_FALSE(NavMesh::CalculatePath({1, 0, 1}, {2, 0, 2}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(Debug::Entries().empty());
}

TEST_F(NavBuild, GeometryTooLargeToAddressIsRefusedWithAnError) {
    NavGeometry g;
    AddFloor(g, 100000.0f);  // 100 km: far more tiles than a navmesh can hold
    system->Build(g);
    EXPECT_EQ(system->world(), nullptr);
    ASSERT_EQ(CountLog(LogLevel::Error), 1);
    EXPECT_NE(Debug::Entries().front().text.find("no navmesh was built"), std::string::npos);
}

TEST_F(NavBuild, CornersThatAreNotNumbersOrMissingNeverReachTheBaker) {
    NavGeometry g;
    const float nan = std::nanf("");
    g.AddTriangle({0, 0, 0}, {nan, 0, 1}, {1, 0, 0});
    g.AddTriangle({0, 0, 0}, {0, INFINITY, 1}, {1, 0, 0});
    EXPECT_TRUE(g.empty());
    AddFloor(g, 10.0f);
    system->Build(g);
    EXPECT_NE(system->world(), nullptr);
    EXPECT_TRUE(Debug::Entries().empty());

    g.vertices[0].x = nan;  // written past AddTriangle: refused whole, with an error
    system->Build(g);
    EXPECT_EQ(system->world(), nullptr);
    EXPECT_EQ(CountLog(LogLevel::Error), 1);

    NavGeometry loose;
    AddFloor(loose, 10.0f);
    loose.indices.back() = 999;  // a corner that is not there
    system->Build(loose);
    EXPECT_EQ(system->world(), nullptr);
    EXPECT_EQ(CountLog(LogLevel::Error), 2);
}

TEST_F(NavBuild, BakingTheSameInputsGivesTheSameKeyAndOthersAnother) {
    const NavGeometry level = WallLevel();
    const NavBakeSettings defaults;
    EXPECT_EQ(NavMeshBuilder::Key(level, defaults), NavMeshBuilder::Key(WallLevel(), defaults));
    NavBakeSettings wider;
    wider.agentRadius = 0.8f;
    EXPECT_NE(NavMeshBuilder::Key(level, defaults), NavMeshBuilder::Key(level, wider));
    NavGeometry moved = WallLevel();
    moved.vertices.back().x += 0.01f;
    EXPECT_NE(NavMeshBuilder::Key(level, defaults), NavMeshBuilder::Key(moved, defaults));
    // A setting that cannot bake is baked (and named) as its default.
    NavBakeSettings broken;
    broken.cellSize = -1.0f;
    EXPECT_EQ(NavMeshBuilder::Key(level, defaults), NavMeshBuilder::Key(level, broken));
}

}  // namespace
}  // namespace uf
