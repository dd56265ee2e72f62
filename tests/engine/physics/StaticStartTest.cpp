#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace uf {
namespace {

class StaticStartTest : public PhysicsFixture {};

// A level's walls arrive row by row; the broadphase must not turn them into a chain, which made
// placing n of them cost n^2 (100k walls took 8 s to start, 573k over 5 minutes).
TEST_F(StaticStartTest, CollidersPlacedRowByRowKeepTheBroadphaseShallow) {
    for (int i = 0; i < 8192; ++i) {
        GameObject* wall = Box("Wall", {static_cast<float>(i % 128) * 2.0f, 0, static_cast<float>(i / 128) * 2.0f}, glm::vec3(1));
        wall->isStatic = true;
    }
    Step(3);  // placed, then moved into the broadphase's tree of resting objects
    EXPECT_LE(PhysicsWorld::Find()->BroadphaseDepth(), 40);  // 13 levels would be perfect; in file order it was 164
    EXPECT_TRUE(Physics::Raycast({300, 0.2f, 300}, {-1, 0, -1}, 1000.0f));
}

}  // namespace
}  // namespace uf
