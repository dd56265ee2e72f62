#include <gmock/gmock.h>
#include <functional>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace uf {
namespace {

constexpr glm::vec3 kForward{0, 0, 1};

class QueryTest : public PhysicsFixture {};

std::string HitName(const glm::vec3& origin, const glm::vec3& dir, int mask = Physics::kDefaultRaycastLayers,
                    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal,
                    float maxDistance = Physics::kInfinity) {
    RaycastHit hit;
    return Physics::Raycast(origin, dir, hit, maxDistance, mask, q) ? hit.collider->name() : "none";
}

TEST_F(QueryTest, RayReportsTheNearestHitWithPointNormalAndDistance) {
    Box("Far", {0, 0, 10}, glm::vec3(1));
    GameObject* near = Box("Near", {0, 0, 5}, glm::vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 3}, hit));  // the direction need not be unit length
    EXPECT_EQ(hit.collider, near->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform, near->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, hit, 4.4f));  // short of it
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));       // no direction
}

TEST_F(QueryTest, LayerMasksPickWhatTheRaySees) {
    ProjectSettings::Current().layers[8] = "KrelZombie";
    Box("Zombie", {0, 0, 5}, glm::vec3(1))->layer = 8;
    Box("Ghost", {0, 0, 3}, glm::vec3(1))->layer = 2;  // Ignore Raycast
    Box("Wall", {0, 0, 10}, glm::vec3(1));
    struct Case {
        int mask;
        const char* hit;
    };
    for (const Case& c : {Case{Physics::kDefaultRaycastLayers, "Zombie"}, Case{Physics::kAllLayers, "Ghost"},
                          Case{LayerMask::GetMask({"KrelZombie"}), "Zombie"},
                          Case{Physics::kDefaultRaycastLayers & ~LayerMask::GetMask({"KrelZombie"}), "Wall"},
                          Case{LayerMask::GetMask({"UI"}), "none"}})
        EXPECT_EQ(HitName({0, 0, 0}, kForward, c.mask), c.hit) << "mask " << c.mask;
}

TEST_F(QueryTest, TriggersCountOrAreSeenThroughToTheHitBehind) {
    Box("Zone", {0, 0, 3}, glm::vec3(2), true);
    Box("Wall", {0, 0, 8}, glm::vec3(1));
    struct Case {
        QueryTriggerInteraction q;
        bool global;
        const char* hit;
    };
    for (const Case& c :
         {Case{QueryTriggerInteraction::UseGlobal, true, "Zone"},
          Case{QueryTriggerInteraction::UseGlobal, false, "Wall"}, Case{QueryTriggerInteraction::Ignore, true, "Wall"},
          Case{QueryTriggerInteraction::Collide, false, "Zone"}}) {
        ProjectSettings::Current().queriesHitTriggers = c.global;
        EXPECT_EQ(HitName({0, 0, 0}, kForward, Physics::kAllLayers, c.q), c.hit)
            << "interaction " << int(c.q) << " global " << c.global;
    }
}

TEST_F(QueryTest, RaycastAllIsSortedAndLinecastEndsAtItsEnd) {
    Box("C", {0, 0, 9}, glm::vec3(1));
    Box("A", {0, 0, 3}, glm::vec3(1));
    Box("Zone", {0, 0, 5}, glm::vec3(1), true);
    Box("B", {0, 0, 6}, glm::vec3(1));
    std::vector<std::string> names;
    for (const RaycastHit& h :
         Physics::RaycastAll({0, 0, 0}, kForward, 100.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore))
        names.push_back(h.collider->name() + "@" + std::to_string(int(h.distance + 0.01f)));
    EXPECT_EQ(names, (std::vector<std::string>{"A@2", "B@5", "C@8"}));

    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 2.4f}, hit));
    ASSERT_TRUE(Physics::Linecast({0, 0, 10}, {0, 0, 0}, hit));  // from behind, the far box first
    EXPECT_EQ(hit.collider->name(), "C");
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);
}

TEST_F(QueryTest, RayStartingInsideAColliderPassesOutOfIt) {
    Box("Around", {0, 0, 0}, glm::vec3(2));
    Box("Ahead", {0, 0, 5}, glm::vec3(1));
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "Ahead");
}

TEST_F(QueryTest, QueriesSeeCollidersAddedMovedAndSwitchedOffThisFrame) {
    GameObject* box = Box("Box", {0, 0, 5}, glm::vec3(1));
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "Box");  // added without a step in between
    box->transform()->SetLocalPosition({3, 0, 5});
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "none");
    EXPECT_EQ(HitName({3, 0, 0}, kForward), "Box");
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(HitName({3, 0, 0}, kForward), "none");
    box->GetComponent<BoxCollider>()->SetEnabled(true);
    box->SetActive(false);
    EXPECT_EQ(HitName({3, 0, 0}, kForward), "none");
    box->SetActive(true);
    EXPECT_EQ(HitName({3, 0, 0}, kForward), "Box");
}

// A ragdoll waits switched off under its zombie: its bodies are in nobody's way until it is
// switched on, and out of the way again at once when it is switched off or a part's collider is.
TEST_F(QueryTest, SwitchedOffBodiesAreNotInTheWayOfRays) {
    Box("Wall", {0, 0, 10}, glm::vec3(1));
    GameObject* ragdoll = Make("Ragdoll", {0, 0, 0});
    ragdoll->SetActive(false);
    GameObject* torso = Make("Torso", {0, 0, 4}, ragdoll);
    torso->AddComponent<SphereCollider>()->radius = 0.5f;
    torso->AddComponent<Rigidbody>()->useGravity = false;
    GameObject* leg = Make("Leg", {0, 0, 2}, torso);  // a part of its own under the torso, as ragdolls are
    leg->AddComponent<SphereCollider>()->radius = 0.5f;
    leg->AddComponent<Rigidbody>()->useGravity = false;
    Step();
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "Wall");
    ragdoll->SetActive(true);
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "Torso");
    torso->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "Leg");
    torso->GetComponent<SphereCollider>()->SetEnabled(true);
    Step();
    leg->transform()->SetLocalPosition({0, 0, -2});  // the leg swung in front of the torso, without a step
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "Leg");
    ragdoll->SetActive(false);
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "Wall");
    leg->transform()->SetLocalPosition({0, 0, 2});
    ragdoll->SetActive(true);
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "Torso");
}

TEST_F(QueryTest, ObjectsMarkedStaticAreLookedAtOnlyBeforeSteps) {
    GameObject* wall = Box("Wall", {0, 0, 5}, glm::vec3(1));
    wall->isStatic = true;
    wall->layer = 9;
    EXPECT_EQ(HitName({0, 0, 0}, kForward, 1 << 9), "Wall");  // a layer is read as it is now
    wall->transform()->SetLocalPosition({3, 0, 5});  // static geometry promises not to move ...
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "Wall");
    Physics::SyncTransforms();  // ... so a move shows after the next step, or when asked for
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "none");
    wall->transform()->SetLocalPosition({0, 0, 5});
    Step();
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "Wall");
}

TEST_F(QueryTest, SphereCastsSweepPastWhatTheyStartIn) {
    Box("Around", {0, 0, 0}, glm::vec3(1));
    Box("Post", {0.8f, 0, 6}, glm::vec3(1));  // a ray along z misses it, a fat sphere does not
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, kForward, hit, 20));
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, kForward, hit, 20));
    EXPECT_EQ(hit.collider->name(), "Post");
    // Touching the box's edge at x = 0.3; Bullet's sweeps are good to a couple of centimetres.
    EXPECT_NEAR(hit.distance, 5.1f, 0.03f);
    EXPECT_NEAR(hit.point.x, 0.3f, 0.03f);
    EXPECT_NEAR(hit.point.z, 5.5f, 0.03f);
}

TEST_F(QueryTest, CollidersScaleWithTheirObjects) {
    GameObject* parent = Make("Parent", {0, 0, 10});
    parent->transform()->SetLocalScale(glm::vec3(2, 1, 4));
    GameObject* child = Make("Child", {0, 0, 0}, parent);
    child->AddComponent<SphereCollider>()->radius = 0.5f;  // radius grows with the largest axis
    child->AddComponent<CapsuleCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit, 100, Physics::kAllLayers));
    EXPECT_NEAR(hit.point.z, 8.0f, 1e-3f);
    parent->transform()->SetLocalScale(glm::vec3(1));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit));
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereHonoursMaskAndTriggers) {
    Box("Touching", {2, 0, 0}, glm::vec3(2));  // its face at x = 1
    Box("Outside", {3, 0, 0}, glm::vec3(1));
    Box("Zone", {0, 0, 0}, glm::vec3(10), true);
    Box("Other", {0, -1, 0}, glm::vec3(1))->layer = 9;
    ProjectSettings::Current().queriesHitTriggers = false;
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->name());
        return out;
    };
    using testing::UnorderedElementsAre;
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), UnorderedElementsAre("Touching", "Other"));
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1 << 9))), UnorderedElementsAre("Touching"));
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, 1 << 9, QueryTriggerInteraction::Collide)),
                UnorderedElementsAre("Other"));
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 0}, 0.2f, Physics::kAllLayers, QueryTriggerInteraction::Collide)),
                UnorderedElementsAre("Zone"));
}

TEST_F(QueryTest, FieldsThatMakeNoShapeAreReportedNotUsed) {
    auto* capsule = Make("Pole", {0, 0, 5})->AddComponent<CapsuleCollider>();
    capsule->direction = 7;
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "none");
    EXPECT_THAT(Debug::Entries().back().text, testing::HasSubstr("direction must be 0 (x), 1 (y) or 2 (z)"));
    capsule->direction = 2;
    Step();  // field changes count from the next step
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "Pole");

    GameObject* lost = Box("Lost", {0, 0, 0}, {-1, -1, -1});  // a negative size counts as positive
    EXPECT_EQ(HitName({0, 0, -3}, kForward), "Lost");
    lost->transform()->SetLocalPosition({std::nanf(""), 0, 0});
    EXPECT_EQ(HitName({0, 0, -3}, kForward), "Lost");  // it stays where it was ...
    EXPECT_THAT(Debug::Entries().back().text, testing::HasSubstr("not a finite number"));
    lost->transform()->SetLocalPosition({3, 0, 0});  // ... until it is somewhere again
    EXPECT_EQ(HitName({3, 0, -3}, kForward), "Lost");
}

TEST_F(QueryTest, BoundsAndClosestPointFollowTheShape) {
    GameObject* crate = Box("Crate", {1, 2, 3}, {1, 2, 1});
    crate->transform()->SetLocalScale({2, 1, 1});
    const Bounds b = crate->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-3f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-3f);
    auto* ball = Make("Ball", {0, 0, -5})->AddComponent<SphereCollider>();
    const glm::vec3 outside = ball->ClosestPoint({0, 0, -10});
    EXPECT_NEAR(outside.z, -5.5f, 1e-3f);
    EXPECT_EQ(ball->ClosestPoint({0, 0.1f, -5}), glm::vec3(0, 0.1f, -5));  // inside: the point itself
}

// Bounds are answered without syncing the whole world when the collider has not moved: every
// change of its own pose, its parents' or its body's shows at once all the same.
TEST_F(QueryTest, BoundsFollowEveryMoveOfTheColliderItsParentsAndItsBody) {
    GameObject* holder = Make("Holder", {0, 0, 0});
    GameObject* crate = Box("Crate", {1, 0, 0}, {1, 1, 1});
    crate->transform()->SetParent(holder->transform(), false);
    GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f, true);
    GameObject* part = Box("Part", {0, 0, 1}, {1, 1, 1});
    part->transform()->SetParent(ball->transform(), false);
    BoxCollider* crateBox = crate->GetComponent<BoxCollider>();
    BoxCollider* partBox = part->GetComponent<BoxCollider>();
    struct Case {
        const char* change;
        std::function<void()> apply;
        glm::vec3 crateCentre, partCentre;
    };
    const Case cases[] = {
        {"as made", [] {}, {1, 0, 0}, {0, 5, 1}},
        {"crate moved", [&] { crate->transform()->SetLocalPosition({2, 0, 0}); }, {2, 0, 0}, {0, 5, 1}},
        {"holder moved", [&] { holder->transform()->SetLocalPosition({0, 3, 0}); }, {2, 3, 0}, {0, 5, 1}},
        {"body moved", [&] { ball->transform()->SetLocalPosition({4, 5, 0}); }, {2, 3, 0}, {4, 5, 1}},
        {"part moved on its body", [&] { part->transform()->SetLocalPosition({0, 0, 2}); }, {2, 3, 0}, {4, 5, 2}},
        {"nothing", [] {}, {2, 3, 0}, {4, 5, 2}},
    };
    for (const Case& c : cases) {
        c.apply();
        const Bounds a = crateBox->bounds(), b = partBox->bounds();
        EXPECT_NEAR(glm::length(a.center - c.crateCentre), 0.0f, 1e-4f) << c.change;
        EXPECT_NEAR(glm::length(b.center - c.partCentre), 0.0f, 1e-4f) << c.change;
        EXPECT_NEAR(a.extents.x, 0.5f, 0.05f) << c.change;
    }
}

// Whatever moved — the collider, a parent, its body, a body's parent — the very next ray finds
// it at its new place and not at its old one, and so does the next step.
TEST_F(QueryTest, RaysFindCollidersWhereverTheirTransformsMovedThem) {
    ProjectSettings::Current().queriesHitTriggers = true;
    GameObject* holder = Make("Holder", {0, 0, 0});
    GameObject* crate = Box("Crate", {0, 0, 0}, glm::vec3(1));
    crate->transform()->SetParent(holder->transform(), false);
    GameObject* mover = Ball("Mover", {0, 0, 10}, 0.5f, true);  // kinematic
    GameObject* zone = Box("Zone", {0, 0, 20}, glm::vec3(1), true);
    zone->AddComponent<Rigidbody>()->isKinematic = true;  // a trigger riding a kinematic body
    GameObject* rig = Make("Rig", {0, 0, 30});
    GameObject* limb = Ball("Limb", {0, 0, 0}, 0.5f, true);
    limb->transform()->SetParent(rig->transform(), false);
    GameObject* part = Box("Part", {0, 0, 0}, glm::vec3(1));
    part->transform()->SetParent(limb->transform(), false);
    part->transform()->SetLocalPosition({0, 0, 2});  // a solid part of the limb's body, 2 further on
    GameObject* far = Make("Far", {0, 0, 40});
    struct Case {
        const char* change;
        std::function<void()> apply;
        const char* name;
        float oldZ, newZ;
    };
    const Case cases[] = {
        {"collider", [&] { crate->transform()->SetLocalPosition({0, 0, 3}); }, "Crate", 0, 3},
        {"its parent", [&] { holder->transform()->SetLocalPosition({0, 0, 2}); }, "Crate", 3, 5},
        {"kinematic body", [&] { mover->transform()->SetLocalPosition({0, 0, 12}); }, "Mover", 10, 12},
        {"trigger's body", [&] { zone->transform()->SetLocalPosition({0, 0, 23}); }, "Zone", 20, 23},
        {"a body's parent", [&] { rig->transform()->SetLocalPosition({0, 0, 36}); }, "Limb", 30, 36},
        {"part on its body", [&] { part->transform()->SetLocalPosition({0, 0, 3}); }, "Part", 38, 39},
        {"reparented", [&] { crate->transform()->SetParent(far->transform(), false); }, "Crate", 5, 43},
        {"its new parent", [&] { far->transform()->SetLocalPosition({0, 0, 50}); }, "Crate", 43, 53},
        {"its old parent (no more)", [&] { holder->transform()->SetLocalPosition({0, 0, 60}); }, "Crate", 53, 53},
    };
    Step();
    const auto downAt = [](float z) { return HitName({0, 5, z}, {0, -1, 0}, Physics::kAllLayers); };
    for (const Case& c : cases) {
        EXPECT_EQ(downAt(c.oldZ), c.name) << c.change << " before";
        c.apply();
        EXPECT_EQ(downAt(c.newZ), c.name) << c.change;
        if (c.newZ != c.oldZ) {
            EXPECT_EQ(downAt(c.oldZ), "none") << c.change;
        }
    }
    // The step sees the moves too: the trigger moved onto the kinematic ball.
    zone->AddComponent<ContactLog>();
    zone->transform()->SetLocalPosition({0, 0, 12});
    Step();
    EXPECT_EQ(zone->GetComponent<ContactLog>()->calls, (std::vector<std::string>{"Enter:Mover"}));
}

// A step writes where a falling body went; rays find it there, and a move by game code after the
// step's write is seen as any other.
TEST_F(QueryTest, RaysFindBodiesWhereTheStepAndThenGameCodePutThem) {
    GameObject* ball = Ball("Falling", {0, 0, 0}, 0.5f, false, true);
    Step(30);
    const float y = ball->transform()->position().y;
    ASSERT_LT(y, -0.5f);
    EXPECT_EQ(HitName({0, y, -5}, kForward), "Falling");
    ball->transform()->SetPosition({3, y, 0});
    EXPECT_EQ(HitName({3, y, -5}, kForward), "Falling");
    EXPECT_EQ(HitName({0, y, -5}, kForward), "none");
    Step();
    ball->transform()->SetPosition({-3, 0, 0});
    EXPECT_EQ(HitName({-3, 0, -5}, kForward), "Falling");
}

TEST_F(QueryTest, MeshCollidersAreOneSidedAndUnknownMeshesAreRefused) {
    GameObject* floor = Make("Floor", {0, 0, 0});
    floor->AddComponent<MeshCollider>()->mesh = "plane";
    floor->transform()->SetLocalScale(glm::vec3(2));  // 20 x 20
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({9, 5, 9}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({9, -5, 9}, {0, 1, 0}, hit));  // from below: the back face
    EXPECT_FALSE(Physics::Raycast({11, 5, 0}, {0, -1, 0}, hit));

    GameObject* odd = Make("Odd", {0, 0, 5});
    odd->AddComponent<MeshCollider>()->mesh = "teapot";
    EXPECT_EQ(HitName({0, 0, 0}, kForward), "none");
    ASSERT_FALSE(Debug::Entries().empty());
    EXPECT_THAT(Debug::Entries().back().text, testing::HasSubstr("unknown mesh \"teapot\""));

    // Every built-in mesh is a closed or flat surface the ray meets from its front.
    for (const char* name : {"cube", "sphere", "capsule", "cylinder", "quad"}) {
        odd->GetComponent<MeshCollider>()->mesh = name;
        Step();
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, kForward, hit)) << name;
        EXPECT_NEAR(hit.normal.z, -1.0f, 0.05f) << name;
        EXPECT_NEAR(hit.point.z, std::string(name) == "quad" ? 5.0f : 4.5f, 0.02f) << name;
    }
}

}  // namespace
}  // namespace uf
