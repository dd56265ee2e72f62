/*
 * Builds small scenes of boxes and balls, steps the physics world and compares the transforms,
 * velocities, contacts and ray hits that come out with values worked out by hand. A step lasts
 * 0.02 s. Where a test runs through a table of cases in one world, it destroys its body and steps
 * once more after each case, so that the next one starts with an empty spot. The last test looks
 * into Bullet's own world to see that destroyed components are really gone.
 */
#include <btBulletDynamicsCommon.h>

#include <functional>
#include "PhysicsFixture.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace uf {
namespace {

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, AFallingBodyLandsOnTheFloorAndComesToRest) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("Crate", {0, 5, 0}, glm::vec3(1));
    crate->AddComponent<Rigidbody>();
    Step(10);
    EXPECT_LT(crate->transform()->position().y, 5.0f);  // falling, written back to the transform
    EXPECT_LT(crate->GetComponent<Rigidbody>()->velocity().y, -1.0f);
    Step(250);
    // The floor's top is at y = 0, so a crate 1 m high rests with its centre at 0.5.
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate->GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->isSleeping());
    crate->GetComponent<Rigidbody>()->WakeUp();
    // No step in between: waking shows at once.
    EXPECT_FALSE(crate->GetComponent<Rigidbody>()->isSleeping());
}

TEST_F(BodyTest, ABodyHittingAWallGetsOneContactCallOnBothSides) {
    GameObject* wall = Box("Wall", {3, 0, 0}, {1, 4, 4});
    auto* wallLog = wall->AddComponent<ContactLog>();
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    ball->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    // The wall's face is at x = 3 - 0.5 = 2.5 and the ball's radius is 0.5, so they touch when its
    // centre is at 2. At 10 m/s that takes 10 steps; the other 20 would show any repeated call.
    Step(30);
    ASSERT_EQ(ballLog->calls, std::vector<std::string>{"Hit:Wall"});
    ASSERT_EQ(wallLog->calls, std::vector<std::string>{"Hit:Ball"});
    const Collision& seenByBall = ballLog->collisions[0];
    // The wall has no Rigidbody, so the ball's side is given null here and has only the game
    // object to go by.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.gameObject, wall);
    // Relative velocity is the other's minus one's own: 0 - 10 as the ball sees it, 10 - 0 as the
    // wall does.
    EXPECT_NEAR(seenByBall.relativeVelocity.x, -10.0f, 0.5f);
    ASSERT_FALSE(seenByBall.contacts.empty());
    EXPECT_NEAR(seenByBall.contacts[0].normal.x, -1.0f, 1e-3f);  // from the wall toward the ball
    EXPECT_NEAR(seenByBall.contacts[0].point.x, 2.5f, 0.1f);
    const Collision& seenByWall = wallLog->collisions[0];
    EXPECT_EQ(seenByWall.rigidbody, ball->GetComponent<Rigidbody>());
    EXPECT_EQ(seenByWall.transform, ball->transform());
    EXPECT_NEAR(seenByWall.relativeVelocity.x, 10.0f, 0.5f);
    EXPECT_NEAR(seenByWall.contacts[0].normal.x, 1.0f, 1e-3f);
    EXPECT_LE(ball->transform()->position().x, 2.01f);  // stopped at the wall, not through it
}

TEST_F(BodyTest, ForceModesChangeVelocityAsDefined) {
    struct Case {
        ForceMode mode;
        float expected;
    };  // mass 2, push 4, one step of 0.02 s
    // Force and Impulse are divided by the mass, Force and Acceleration multiplied by the step
    // time. In the order of the table that gives 0.04, 0.08, 2 and 4 m/s.
    for (const Case& c : {Case{ForceMode::Force, 4.0f / 2 * 0.02f}, Case{ForceMode::Acceleration, 4.0f * 0.02f},
                          Case{ForceMode::Impulse, 4.0f / 2}, Case{ForceMode::VelocityChange, 4.0f}}) {
        GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->mass = 2;
        // Lets the world take up the changed mass before the push, since a body's fields are
        // applied in a step.
        Step();
        rb->AddForce({4, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
        // Nothing is pushed this time. A force that was not cleared after its step would raise the
        // speed again here.
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << "a force lasts one step " << int(c.mode);
        Object::Destroy(ball);
        Step();
    }
}

TEST_F(BodyTest, ExplosionsPushAwayFallingOffWithDistance) {
    struct Case {
        glm::vec3 at;
        float speed;
    };  // force 30 as a velocity change, radius 3
    // The push falls off linearly to nothing at the radius: 30 * (1 - 1/3) = 20 at 1 m, 30 * (1 -
    // 2/3) = 10 at 2 m, and nothing at 3.5 m.
    const std::vector<Case> cases{{{1, 0, 0}, 20.0f}, {{0, 0, -2}, 10.0f}, {{0, 3.5f, 0}, 0.0f}};
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) bodies.push_back(Ball("B", c.at, 0.2f)->GetComponent<Rigidbody>());
    for (Rigidbody* rb : bodies) rb->AddExplosionForce(30, {0, 0, 0}, 3, 0, ForceMode::VelocityChange);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // No step has run since the push, so the new velocity has to be readable straight away.
        EXPECT_NEAR(glm::length(bodies[i]->velocity()), cases[i].speed, 1e-3f) << i;
        // A zero velocity has no direction, and normalizing it would divide by zero.
        if (cases[i].speed > 0) {
            EXPECT_NEAR(glm::dot(glm::normalize(bodies[i]->velocity()), glm::normalize(cases[i].at)), 1.0f, 1e-4f) << i;
        }
    }
    Rigidbody* lifted = Ball("Lifted", {2, 0, 0}, 0.2f)->GetComponent<Rigidbody>();
    // Seen from (0, -2, 0) the ball at (2, 0, 0) lies 2 along and 2 up. With the lowered centre's
    // distance of about 2.83 the fall-off would leave only some 1.7 m/s instead of 10.
    lifted->AddExplosionForce(30, {0, 0, 0}, 3, 2, ForceMode::VelocityChange);
    EXPECT_NEAR(lifted->velocity().x, lifted->velocity().y, 1e-3f);  // the centre seems 2 lower: 45 degrees up
    EXPECT_NEAR(glm::length(lifted->velocity()), 10.0f, 1e-3f);      // the fall-off uses the true distance
}

TEST_F(BodyTest, AKinematicBodyFollowsItsTransformAndPushes) {
    GameObject* pusher = Box("Pusher", {0, 0, 0}, glm::vec3(1));
    pusher->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* ball = Ball("Ball", {1.2f, 0, 0}, 0.5f);
    Step();
    // 25 moves of 0.1 m bring the centre to 2.5 and the front face to 3.0. The ball starts with
    // 0.2 m of air between them, so it has to be pushed along for the rest of the way.
    for (int i = 0; i < 25; ++i) {
        pusher->transform()->SetLocalPosition(pusher->transform()->localPosition() + glm::vec3(0.1f, 0, 0));
        Step();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.5f, 1e-4f);  // physics never writes it
    EXPECT_GT(ball->transform()->position().x, 3.0f);
    // The ray comes down over the pusher's new place, so its shape in the physics world has moved
    // too and not only its transform.
    EXPECT_EQ(Physics::Raycast({2.5f, 5, 0}, {0, -1, 0}), true);
}

TEST_F(BodyTest, ChildCollidersFormOneBody) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* body = Make("Body", {0, 3, 0});
    auto* rb = body->AddComponent<Rigidbody>();
    // With false the local position is kept, so the box lands on the body's own origin at height 3
    // instead of staying at the world's.
    Box("Left", {0, 0, 0}, glm::vec3(1))->transform()->SetParent(body->transform(), false);
    GameObject* right = Box("Right", {0, 0, 0}, glm::vec3(1));
    right->transform()->SetParent(body->transform(), false);
    // Set after the parent, so it counts from the body: the box is at (2, 3, 0) in the world,
    // where the ray below looks for it.
    right->transform()->SetLocalPosition({2, 0, 0});
    RaycastHit hit;
    // No step has run yet, so the query itself has to see the new objects and their parents. The
    // hit names the box's own collider, but the transform of the body it belongs to.
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, right->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, body->transform());
    Step(150);
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.03f);  // rests flat on both boxes
    EXPECT_NEAR(right->transform()->position().y, 0.5f, 0.03f);

    Object::Destroy(rb);  // its colliders become static where they are
    Step();
    const float y = right->transform()->position().y;
    ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, right->transform());
    Step(10);
    // Exact equality, because a static collider must not sink even a little.
    EXPECT_EQ(right->transform()->position().y, y);
}

TEST_F(BodyTest, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    Box("Wall", {10, 0, 0}, {0.1f, 4, 4});
    struct Case {
        CollisionDetectionMode mode;
        bool passes;
    };
    for (const Case& c : {Case{CollisionDetectionMode::Discrete, true}, Case{CollisionDetectionMode::Continuous, false},
                          Case{CollisionDetectionMode::ContinuousDynamic, false}}) {
        GameObject* shot = Ball("Shot", {0, 0, 0}, 0.1f);
        auto* rb = shot->GetComponent<Rigidbody>();
        rb->collisionDetection = c.mode;
        // The ball is at 0, 4, 8 and then 12, while the wall fills only 9.95 to 10.05. No step
        // ends in contact with it, so only a sweep between the positions can find the wall.
        rb->SetVelocity({200, 0, 0});  // 4 m a step
        Step(5);
        EXPECT_EQ(shot->transform()->position().x > 10, c.passes) << int(c.mode);
        Object::Destroy(shot);
        Step();
    }
}

// The world applies a body's fields only when one changed; a change after quiet steps still
// reaches the very next step.
TEST_F(BodyTest, FieldsChangedMidLevelTakeEffectAtTheNextStep) {
    using Check = std::function<bool(const Rigidbody&, const glm::vec3& velocityBefore)>;
    struct Case {
        const char* name;
        bool gravity;  // from the start
        std::function<void(Rigidbody&)> change;
        // Judges the state one step after the change against the velocity just before it.
        Check took;
    };
    const std::vector<Case> cases{
        {"gravity on", false, [](Rigidbody& rb) { rb.useGravity = true; },
         [](const Rigidbody& rb, const glm::vec3&) { return rb.velocity().y < -0.1f; }},
        {"world gravity", true, [](Rigidbody&) { ProjectSettings::Current().gravity = {0, 0, 0}; },
         [](const Rigidbody& rb, const glm::vec3& before) { return rb.velocity().y == before.y; }},
        {"drag", false, [](Rigidbody& rb) { rb.drag = 50; },
         [](const Rigidbody& rb, const glm::vec3& before) { return rb.velocity().x < 0.6f * before.x; }},
        {"kinematic", false, [](Rigidbody& rb) { rb.isKinematic = true; },
         [](const Rigidbody& rb, const glm::vec3&) { return rb.transform()->position().x == 0.0f; }},
        {"frozen rotation", false, [](Rigidbody& rb) { rb.freezeRotation = true; },
         [](const Rigidbody& rb, const glm::vec3&) { return rb.angularVelocity() == glm::vec3(0.0f); }},
    };
    for (const Case& c : cases) {
        GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, false, c.gravity);
        auto* rb = ball->GetComponent<Rigidbody>();
        // Without this the spin would fade by itself, and the frozen rotation case could not tell
        // drag from freezing.
        rb->angularDrag = 0;
        // These quiet steps matter: a change made right after creation would be applied along with
        // the first setup and prove nothing about later ones.
        Step(5);  // its fields are applied and then left alone
        rb->SetVelocity({1, 0, 0});
        rb->SetAngularVelocity({0, 2, 0});
        Step();
        const glm::vec3 before = rb->velocity();
        // Back to the origin, so that the kinematic case can ask for x to be exactly 0: a body
        // still moving at 1 m/s would be 0.02 m further after the step.
        ball->transform()->SetLocalPosition({0, 0, 0});
        c.change(*rb);
        Step();
        EXPECT_TRUE(c.took(*rb, before)) << c.name;
        // The world gravity case changes settings shared by the whole project, and the cases after
        // it need the original ones.
        ProjectSettings::Current() = savedSettings_;
        Object::Destroy(ball);
        Step();
    }
}

TEST_F(BodyTest, IgnoredLayerPairsPassThroughEachOther) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20})->layer = 10;
    GameObject* ghost = Ball("Ghost", {0, 2, 0}, 0.5f, false, true);
    ghost->layer = 11;
    Physics::IgnoreLayerCollision(10, 11);
    // Asked with the layers the other way round, since a pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 10));
    Step(60);
    // In 60 steps, 1.2 s, a body falling freely under earth gravity drops about 7 m, so below -1
    // it is well clear of the floor.
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
    // The mask 1 << 10 selects layer 10 alone, so the hit can only be the floor.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 100, 1 << 10));  // queries are not affected
    Physics::IgnoreLayerCollision(10, 11, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 11));
}

TEST_F(BodyTest, DestroyedComponentsLeaveNothingInBullet) {
    btCollisionWorld& bullet = PhysicsWorld::Find()->Bullet();
    GameObject* body = Ball("Body", {0, 0, 0}, 0.5f);
    Box("Sensor", {0, 0, 0}, glm::vec3(1), true)->transform()->SetParent(body->transform(), false);
    Box("Wall", {5, 0, 0}, glm::vec3(1));
    Make("Player", {-5, 0, 0})->AddComponent<CharacterController>();
    Make("Ground", {0, -2, 0})->AddComponent<MeshCollider>()->mesh = "plane";
    Step();
    EXPECT_EQ(bullet.getNumCollisionObjects(), 5);  // the body carries its sensor as an object of its own
    // The count stays at 5: the sphere goes on as a static object in place of the body, next to
    // the sensor, the wall, the player and the ground.
    Object::Destroy(body->GetComponent<Rigidbody>());
    Step();
    RaycastHit hit;  // its colliders are static now
    // The sensor is a trigger whose top is as high as the ball's, at y = 0.5. Ignoring triggers
    // makes sure that the sphere is what answers.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, body->GetComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(bullet.getNumCollisionObjects(), 5);
    // Destroying the roots has to take their children along: the sensor hangs below the body and
    // is not in this list.
    for (GameObject* root : engine_.ActiveScene()->GetRootGameObjects()) Object::Destroy(root);
    // The objects leave Bullet during a step, so the count is read only after one.
    Step();
    EXPECT_EQ(bullet.getNumCollisionObjects(), 0);
}

}  // namespace
}  // namespace uf
