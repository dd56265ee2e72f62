#include "PhysicsFixture.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

#include <functional>
#include <string>

namespace uf {
namespace {

// A controller of radius 0.5 and height 2 standing on a floor whose top is at y = 0, its object's
// origin at its feet.
class CharacterControllerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        player_ = Make("Player", {0, 0.2f, 0});
        cc_ = player_->AddComponent<CharacterController>();
        cc_->center = {0, 1, 0};
        Walk({0, 0, 0}, 10);  // settles on the floor
    }
    // Moves with a walking motion per frame plus gravity-like fall, as a player controller does.
    void Walk(const glm::vec3& perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            cc_->Move(perFrame + glm::vec3(0, -0.05f, 0));
            Step();
        }
    }
    glm::vec3 Feet() const { return player_->transform()->position(); }

    GameObject* player_ = nullptr;
    CharacterController* cc_ = nullptr;
};

TEST_F(CharacterControllerTest, StandsOnTheGroundAtItsSkin) {
    EXPECT_TRUE(cc_->isGrounded());
    EXPECT_NEAR(Feet().y, cc_->skinWidth, 0.01f);
}

TEST_F(CharacterControllerTest, StopsAtAWallAndSlidesAlongIt) {
    Box("Wall", {3, 1, 0}, {1, 2, 20});  // its face at x = 2.5
    Walk({0.1f, 0, 0}, 40);
    EXPECT_TRUE(HasFlag(cc_->collisionFlags(), CollisionFlags::Sides));
    EXPECT_LE(Feet().x, 2.0f);
    EXPECT_GT(Feet().x, 1.85f);
    const float z = Feet().z;
    Walk({0.1f, 0, 0.1f}, 10);  // into the wall at 45 degrees: it slides along
    EXPECT_LE(Feet().x, 2.0f);
    EXPECT_NEAR(Feet().z - z, 1.0f, 0.05f);
    EXPECT_TRUE(cc_->isGrounded());
}

TEST_F(CharacterControllerTest, StepsUpLowLedgesButNotHighOnes) {
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case& c : {Case{0.2f, true}, Case{0.6f, false}}) {
        player_->transform()->SetLocalPosition({0, cc_->skinWidth, 0});
        GameObject* ledge = Box("Ledge", {0, c.height / 2, 3}, {4, c.height, 2});  // from z = 2 to 4
        Walk({0, 0, 0.08f}, 40);
        if (c.climbs) {
            EXPECT_NEAR(Feet().y, c.height + cc_->skinWidth, 0.02f) << c.height;
            EXPECT_GT(Feet().z, 2.5f) << c.height;
        } else {
            EXPECT_NEAR(Feet().y, cc_->skinWidth, 0.02f) << c.height;
            EXPECT_LT(Feet().z, 1.6f) << c.height;
        }
        EXPECT_TRUE(cc_->isGrounded()) << c.height;
        Object::Destroy(ledge);
        Step();
    }
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case& c : {Case{30.0f, true}, Case{60.0f, false}}) {
        player_->transform()->SetLocalPosition({0, cc_->skinWidth, 0});
        // A long thin slab tilted up toward +z, its lower edge buried in the floor at z = 2.
        GameObject* ramp = Box("Ramp", {0, 0, 0}, {4, 0.2f, 8});
        ramp->transform()->SetEulerAngles({-c.degrees, 0, 0});
        ramp->transform()->SetLocalPosition(ramp->transform()->TransformDirection({0, 0, 4}) + glm::vec3(0, 0, 2));
        Walk({0, 0, 0.05f}, 60);
        if (c.climbs) EXPECT_GT(Feet().y, 0.5f) << c.degrees;
        else EXPECT_LT(Feet().y, 0.3f) << c.degrees;
        Object::Destroy(ramp);
        Step();
    }
}

TEST_F(CharacterControllerTest, KeepsToTheGroundWalkingDownAStepAndFallsOffAnEdge) {
    // A platform 0.2 high from z = -5 to 5, then the floor; further on, a drop into a pit.
    Box("Platform", {0, 0.1f, 0}, {4, 0.2f, 10});
    player_->transform()->SetLocalPosition({0, 0.3f, 0});
    Walk({0, 0, 0}, 5);
    ASSERT_NEAR(Feet().y, 0.2f + cc_->skinWidth, 0.02f);
    for (int i = 0; i < 70; ++i) {  // walking off the step, grounded all the way down
        cc_->Move({0, 0, 0.1f});
        Step();
        EXPECT_TRUE(cc_->isGrounded()) << "frame " << i;
    }
    EXPECT_NEAR(Feet().y, cc_->skinWidth, 0.02f);

    player_->transform()->SetLocalPosition({19.8f, cc_->skinWidth, 0});  // at the floor's edge (x = 20)
    Walk({0, 0, 0}, 2);
    Walk({0.2f, 0, 0}, 10);
    EXPECT_FALSE(cc_->isGrounded());
    EXPECT_LT(Feet().y, -0.3f);
}

TEST_F(CharacterControllerTest, IsSeenByRaysAndSetsOffTriggers) {
    auto* zone = Box("Zone", {0, 1, 4}, glm::vec3(2), true)->AddComponent<ContactLog>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, cc_);
    EXPECT_FALSE(Physics::Raycast({0, 1.5f, 0}, {1, 0, 0}, hit));  // from inside its own capsule
    Walk({0, 0, 0.1f}, 40);
    EXPECT_EQ(zone->calls, std::vector<std::string>{"Enter:Player"});
}

TEST_F(CharacterControllerTest, HitsCeilingsAndPushesOutOfOverlaps) {
    Box("Ceiling", {0, 3, 0}, {4, 1, 4});  // underside at 2.5
    cc_->Move({0, 2, 0});
    EXPECT_TRUE(HasFlag(cc_->collisionFlags(), CollisionFlags::Above));
    EXPECT_NEAR(Feet().y, 2.5f - 2 - cc_->skinWidth, 0.02f);

    player_->transform()->SetLocalPosition({0, cc_->skinWidth, 0});
    Box("Crate", {0.9f, 1, 0}, glm::vec3(1));  // overlaps the capsule by 0.1
    Walk({0, 0, 0}, 1);
    EXPECT_LE(Feet().x, -0.099f);
}

// Standing still, a controller is not swept again while nothing near it changes; each change
// below must still reach it on the next frames.
TEST_F(CharacterControllerTest, StandingStillSeesEveryChangeNearIt) {
    constexpr int kIgnored = 9;
    struct Case {
        const char* change;
        std::function<void(GameObject& platform, Rigidbody* body)> apply;
        float feetY;  // where it stands after
    };
    const Case cases[] = {
        {"platform destroyed", [](GameObject& p, Rigidbody*) { Object::Destroy(&p); }, 0.0f},
        {"its collider disabled", [](GameObject& p, Rigidbody*) { p.GetComponent<BoxCollider>()->SetEnabled(false); }, 0.0f},
        {"made a trigger", [](GameObject& p, Rigidbody*) { p.GetComponent<BoxCollider>()->isTrigger = true; }, 0.0f},
        {"moved to a layer the player ignores", [](GameObject& p, Rigidbody*) { p.layer = kIgnored; }, 0.0f},
        {"lowered", [](GameObject& p, Rigidbody*) { p.transform()->SetLocalPosition(p.transform()->localPosition() - glm::vec3(0, 0.5f, 0)); }, 0.5f},
        {"a body, lowered", [](GameObject&, Rigidbody* b) { b->transform()->SetLocalPosition(b->transform()->localPosition() - glm::vec3(0, 0.5f, 0)); }, 0.5f},
        {"a body's part ignored", [](GameObject& p, Rigidbody*) { p.layer = kIgnored; }, 0.0f},
    };
    Physics::IgnoreLayerCollision(player_->layer, kIgnored);
    for (const Case& c : cases) {
        const bool asBody = std::string(c.change).starts_with("a body");
        GameObject* holder = asBody ? Make("Holder", {0, 0, 0}) : nullptr;
        Rigidbody* body = holder ? holder->AddComponent<Rigidbody>() : nullptr;
        if (body) body->isKinematic = true;
        GameObject* platform = Box("Platform", {0, 0.5f, 0}, {4, 1, 4});  // its top at y = 1
        if (holder) platform->transform()->SetParent(holder->transform());
        player_->transform()->SetLocalPosition({0, 1 + cc_->skinWidth, 0});
        Walk({0, 0, 0}, 10);
        ASSERT_NEAR(Feet().y, 1 + cc_->skinWidth, 0.01f) << c.change;
        c.apply(*platform, body);
        Walk({0, 0, 0}, 40);
        EXPECT_NEAR(Feet().y, c.feetY + cc_->skinWidth, 0.02f) << c.change;
        EXPECT_TRUE(cc_->isGrounded()) << c.change;
        Object::Destroy(holder ? holder : platform);
        Step();
    }
}

TEST_F(CharacterControllerTest, StandingStillIsPushedOutByACrateMovedIntoIt) {
    GameObject* crate = Box("Crate", {3, 1, 0}, glm::vec3(1));
    Walk({0, 0, 0}, 5);
    crate->transform()->SetLocalPosition({0.9f, 1, 0});  // overlaps the capsule by 0.1
    Walk({0, 0, 0}, 1);
    EXPECT_LE(Feet().x, -0.099f);
}

// Enemies walking into a standing player do not shove it across the floor; it still walks into
// them as into a wall, and away from them. A door on another layer still pushes it aside.
TEST_F(CharacterControllerTest, HoldsItsGroundAgainstLayersThatDoNotPushIt) {
    constexpr int kEnemy = 8;
    ProjectSettings::Current().layers[kEnemy] = "Enemy";
    cc_->notPushedBy = {"Enemy"};
    struct Case {
        const char* mover;
        int layer;
        bool body;
        bool pushes;
    };
    for (const Case& c : {Case{"an enemy's collider", kEnemy, false, false}, Case{"an enemy's kinematic body", kEnemy, true, false},
                          Case{"a door", 0, true, true}}) {
        player_->transform()->SetLocalPosition({0, cc_->skinWidth, 0});
        GameObject* mover = Make("Mover", {3, 1, 0});
        mover->layer = c.layer;
        auto* capsule = mover->AddComponent<CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 1.6f;
        if (c.body) mover->AddComponent<Rigidbody>()->isKinematic = true;
        Walk({0, 0, 0}, 2);
        for (int i = 0; i < 48; ++i) {  // to x = 0.6, a quarter into the capsule's radius
            mover->transform()->SetLocalPosition(mover->transform()->localPosition() - glm::vec3(0.05f, 0, 0));
            Walk({0, 0, 0}, 1);
        }
        if (c.pushes) {
            EXPECT_LT(Feet().x, -0.2f) << c.mover;
        } else {
            EXPECT_NEAR(Feet().x, 0.0f, 1e-4f) << c.mover;
            Walk({0.05f, 0, 0}, 20);
            EXPECT_LT(Feet().x, 0.1f) << c.mover << ": walked through it";
            Walk({-0.05f, 0, 0}, 10);
            EXPECT_LT(Feet().x, -0.4f) << c.mover << ": could not walk away";
        }
        EXPECT_TRUE(cc_->isGrounded()) << c.mover;
        Object::Destroy(mover);
        Step();
    }
}

}  // namespace
}  // namespace uf
