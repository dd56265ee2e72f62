#include "PhysicsFixture.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace uf {
namespace {

class StaticStartTest : public PhysicsFixture {};

// A level's walls arrive row by row; the broadphase must not turn them into a chain, which made
// placing n of them cost n^2 (100k walls took 8 s to start, 573k over 5 minutes).
TEST_F(StaticStartTest, CollidersPlacedRowByRowKeepTheBroadphaseShallow) {
    for (int i = 0; i < 8192; ++i) {
        GameObject* wall =
            Box("Wall", {static_cast<float>(i % 128) * 2.0f, 0, static_cast<float>(i / 128) * 2.0f}, glm::vec3(1));
        wall->isStatic = true;
    }
    Step(3);  // placed, then moved into the broadphase's tree of resting objects
    EXPECT_LE(PhysicsWorld::Find()->BroadphaseDepth(), 40);  // 13 levels would be perfect; in file order it was 164
    EXPECT_TRUE(Physics::Raycast({300, 0.2f, 300}, {-1, 0, -1}, 1000.0f));
}

// A scene's worth of fixed colliders goes into the broadphase in bulk: everything meets them as
// if they were placed one by one. A body already resting where a trigger appears is inside it; a
// ball placed with the crates rests on one, a ball dropped later lands on one; rays hit the crates
// where they are after one moved and not after one went.
TEST_F(StaticStartTest, CollidersPlacedInBulkMeetEverythingAsBefore) {
    Ball("Visitor", {30, 0, 31}, 0.3f, true);  // already in the world, standing still
    Step(1);
    std::vector<GameObject*> crates;
    for (int i = 0; i < 1024; ++i) {
        crates.push_back(
            Box("Crate", {static_cast<float>(i % 32) * 3.0f, 0, static_cast<float>(i / 32) * 3.0f}, glm::vec3(1)));
        crates.back()->isStatic = true;
    }
    GameObject* zone = Box("Zone", {30, 0, 31}, glm::vec3(1), true);
    zone->AddComponent<ContactLog>();
    GameObject* early = Ball("Early", {0, 1.0f, 0}, 0.5f, false, true);
    Step(1);
    GameObject* late = Ball("Late", {6, 2.0f, 6}, 0.5f, false, true);
    Step(100);
    EXPECT_NEAR(early->transform()->position().y, 1.0f, 0.05f);  // resting on crate 0
    EXPECT_NEAR(late->transform()->position().y, 1.0f, 0.05f);   // fell onto crate (2, 2)
    const auto& calls = zone->GetComponent<ContactLog>()->calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Enter:Visitor"), 1);

    EXPECT_TRUE(Physics::Raycast({3, 5, 3}, {0, -1, 0}, 10.0f));
    crates[33]->transform()->SetLocalPosition({200, 0, 3});  // the crate at (3, 0, 3) moves away
    Step(1);
    EXPECT_FALSE(Physics::Raycast({3, 5, 3}, {0, -1, 0}, 10.0f));
    EXPECT_TRUE(Physics::Raycast({200, 5, 3}, {0, -1, 0}, 10.0f));
    Object::Destroy(crates[34]);
    Step(1);
    EXPECT_FALSE(Physics::Raycast({6, 5, 3}, {0, -1, 0}, 10.0f));
    EXPECT_TRUE(Physics::Raycast({9, 5, 3}, {0, -1, 0}, 10.0f));
    EXPECT_LE(PhysicsWorld::Find()->BroadphaseDepth(), 12);  // 1,024 leaves paired up: 10 levels
}

// Moving objects placed in the same batch as a scene's fixed colliders meet them, whichever was
// placed first: a zombie's hit zone (a trigger on its kinematic body) standing in a crate from the
// first frame is inside it without having to move.
TEST_F(StaticStartTest, MovingObjectsPlacedWithABulkOfFixedOnesMeetThemStandingStill) {
    std::vector<ContactLog*> zones;
    for (int i = 0; i < 1024; ++i) {
        const glm::vec3 at(static_cast<float>(i % 32) * 3.0f, 0, static_cast<float>(i / 32) * 3.0f);
        Box("Crate", at, glm::vec3(1))->isStatic = true;
        if (i % 64 != 0) continue;
        GameObject* zone = Box("Zone", at + glm::vec3(0.2f, 0, 0), glm::vec3(0.5f), true);
        zone->AddComponent<Rigidbody>()->isKinematic = true;
        zones.push_back(zone->AddComponent<ContactLog>());
    }
    Step(3);
    for (std::size_t i = 0; i < zones.size(); ++i)
        EXPECT_EQ(zones[i]->calls, (std::vector<std::string>{"Enter:Crate"})) << "zone " << i;
}

}  // namespace
}  // namespace uf
