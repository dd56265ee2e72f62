#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <random>
#include <sstream>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayQuery.h"

namespace uf {
namespace {

class RayCasterTest : public PhysicsFixture {
protected:
    // Boxes (turned, flat, thin), balls, capsules along each axis, a body of three parts and a
    // mesh, strewn over 40 x 6 x 40 m.
    void MakeYard() {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> spread(-20, 20), height(-3, 3), size(0.05f, 3.0f), angle(-180, 180);
        for (int i = 0; i < 240; ++i) {
            GameObject* go = Make("C" + std::to_string(i), {spread(rng), height(rng), spread(rng)});
            go->transform()->SetLocalEulerAngles({angle(rng), angle(rng), angle(rng)});
            switch (i % 4) {
                case 0: go->AddComponent<BoxCollider>()->size = {size(rng), size(rng), size(rng)}; break;
                case 1: go->AddComponent<SphereCollider>()->radius = size(rng) * 0.5f; break;
                case 2: {
                    auto* capsule = go->AddComponent<CapsuleCollider>();
                    capsule->radius = size(rng) * 0.3f;
                    capsule->height = size(rng) * 2.0f;
                    capsule->direction = i / 4 % 3;
                    break;
                }
                default: go->AddComponent<MeshCollider>()->mesh = i % 8 == 3 ? "cube" : "sphere"; break;
            }
        }
        GameObject* body = Make("Body", {0, 0, 0});
        body->AddComponent<Rigidbody>()->isKinematic = true;
        body->AddComponent<BoxCollider>()->size = {1, 2, 1};
        Make("Arm", {1.2f, 0.5f, 0}, body)->AddComponent<CapsuleCollider>()->direction = 0;
        Make("Head", {0, 1.4f, 0}, body)->AddComponent<SphereCollider>()->radius = 0.3f;
        Step();
    }
};

struct Answer {
    const Collider* collider = nullptr;
    float distance = 0;
    glm::vec3 normal{0};
};

// Bullet's own ray test with its exact convex cast, through the same filter the engine uses.
Answer BulletAnswer(const glm::vec3& from, const glm::vec3& dir, float length) {
    PhysicsWorld& world = *PhysicsWorld::Find();
    QueryFilter filter;
    RayQuery query(world, filter, false);
    const glm::vec3 to = from + dir * length;
    world.Bullet().rayTest(btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z), query);
    if (!query.hasHit()) return {};
    const RayQuery::Hit& h = query.nearest();
    const btVector3 n = h.normal.normalized();
    return {h.collider, h.fraction * length, {n.x(), n.y(), n.z()}};
}

Answer EngineAnswer(const glm::vec3& from, const glm::vec3& dir, float length) {
    RaycastHit hit;
    if (!Physics::Raycast(from, dir, hit, length, Physics::kAllLayers, QueryTriggerInteraction::Collide)) return {};
    return {hit.collider, hit.distance, hit.normal};
}

std::string Describe(const Answer& a) {
    if (!a.collider) return "none";
    std::ostringstream out;
    out << a.collider->name() << " at " << a.distance << " normal " << a.normal.x << "," << a.normal.y << ","
        << a.normal.z;
    return out.str();
}

// The same collider, and the same point on it: Bullet's cast stops up to a millimetre before a
// curved surface, which along a slanting ray is a little more.
bool Agree(const Answer& bullet, const Answer& ours, const glm::vec3& dir) {
    if (bullet.collider != ours.collider) return false;
    if (!ours.collider) return true;
    const float slant = std::abs(glm::dot(ours.normal, dir));
    return std::abs(bullet.distance - ours.distance) * slant < 1.5e-3f &&
           (glm::dot(bullet.normal, ours.normal) > 0.995f || slant < 0.1f);
}

// Thousands of random rays meet the same collider at the same place with the same normal as
// Bullet's convex cast finds (which stops within a millimetre of a curved surface).
TEST_F(RayCasterTest, RaysMeetWhatBulletsExactTestMeets) {
    MakeYard();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> spread(-22, 22), unit(-1, 1);
    int compared = 0, hits = 0, grazes = 0, mismatches = 0;
    while (compared < 4000) {
        const glm::vec3 from(spread(rng), spread(rng) * 0.15f, spread(rng));
        glm::vec3 dir(unit(rng), unit(rng) * 0.3f, unit(rng));
        if (glm::length(dir) < 0.1f) continue;
        dir = glm::normalize(dir);
        // Bullet hits what a ray starts in (or just touches) from some directions; the engine never does.
        if (Physics::CheckSphere(from, 0.01f, Physics::kAllLayers, QueryTriggerInteraction::Collide)) continue;
        ++compared;
        const Answer bullet = BulletAnswer(from, dir, 60.0f), ours = EngineAnswer(from, dir, 60.0f);
        hits += bullet.collider != nullptr;
        if (Agree(bullet, ours, dir)) continue;
        // A ray that grazes a curved surface within a millimetre counts as a hit for Bullet.
        if (bullet.collider && std::abs(glm::dot(bullet.normal, dir)) < 0.05f &&
            (!ours.collider || ours.distance > bullet.distance)) {
            ++grazes;
            continue;
        }
        if (++mismatches < 10)
            ADD_FAILURE() << "from " << from.x << "," << from.y << "," << from.z << " along " << dir.x << "," << dir.y
                          << "," << dir.z << ": Bullet " << Describe(bullet) << ", engine " << Describe(ours);
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_LT(grazes, 8);
    EXPECT_GT(hits, 1200);  // a good part of the rays meet something
}

}  // namespace
}  // namespace uf

namespace uf {
namespace {

// Rays pass out of whatever they start in, whichever way they point: also inwards through the
// middle and from just under the surface, where Bullet's convex cast reported a hit at once.
TEST_F(RayCasterTest, RaysStartingInsideAnyShapePassOutOfIt) {
    Box("Wall", {0, 0, 8}, {20, 20, 1});
    GameObject* box = Box("Crate", {0, 0, 0}, glm::vec3(2));
    GameObject* ball = Make("Ball", {-5, 0, 0});
    ball->AddComponent<SphereCollider>()->radius = 1.0f;
    GameObject* capsule = Make("Capsule", {5, 0, 0});
    capsule->AddComponent<CapsuleCollider>()->direction = 2;  // radius 0.5, 2 long, along the ray
    GameObject* body = Ball("Part", {0, 5, 0}, 1.0f, true);
    struct Case {
        GameObject* shape;
        glm::vec3 offset;
    };
    for (const Case& c : {Case{box, {0, 0, -0.98f}}, Case{box, {0.5f, 0.5f, -0.5f}}, Case{ball, {0, 0, -0.99f}},
                          Case{ball, {0.3f, 0, -0.5f}}, Case{capsule, {0, 0, -0.99f}}, Case{capsule, {0.2f, 0, 0.3f}},
                          Case{body, {0, 0, -0.9f}}})
        for (const glm::vec3& dir : {glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0.1f, 0, 1))}) {
            const glm::vec3 from = c.shape->transform()->position() + c.offset;
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(from, dir, hit, 20.0f)) << c.shape->name;
            EXPECT_EQ(hit.collider->name(), "Wall")
                << c.shape->name << " from offset " << c.offset.x << "," << c.offset.y << "," << c.offset.z;
        }
}

}  // namespace
}  // namespace uf
