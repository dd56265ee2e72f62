/*
 * Answers ray, sphere-sweep and overlap questions by handing them to Bullet and turning the
 * results back into engine types. Each of these queries gets its world from ReadyWorld, which
 * first brings moved transforms up to date, and then builds a filter from the layer mask and
 * trigger choice. Casts also pass through MakeSegment, which makes a finite segment of origin,
 * direction and distance; MakeHit later turns Bullet's fraction along that segment back into a
 * distance. With no world, a query reports no hit or an empty list.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <unordered_map>

#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OverlapQuery.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayCaster.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SweepQuery.h"

namespace uf {

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

QueryFilter FilterFor(const PhysicsWorld& world, int layerMask, QueryTriggerInteraction triggers) {
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? world.QueriesHitTriggers()
                                                                        : triggers == QueryTriggerInteraction::Collide;
    return filter;
}

// A ray in Bullet is a segment; an endless one ends where the world's bounds do, which keeps the
// hit distance as precise as the world is small.
struct Segment {
    btVector3 from, to;
    float length = 0.0f;
};

bool MakeSegment(PhysicsWorld& world, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 Segment& out) {
    // An infinite maxDistance passes, because it is cut to the world's reach below; zero and
    // negative ones are refused.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || !(maxDistance > 0.0f)) return false;
    const float dirLength = glm::length(direction);
    // The direction need not be a unit vector, but one this short cannot be normalized reliably.
    if (!(dirLength > 1e-12f)) return false;
    const glm::vec3 dir = direction / dirLength;
    btVector3 low, high;
    world.Bullet().getBroadphase()->getBroadphaseAabb(low, high);
    // Far enough to leave the world's box from anywhere inside it.
    const float reach = glm::length(ToGlm(high) - origin) + glm::length(ToGlm(low) - origin) + 1.0f;
    // With box corners (-3,-4,0) and (3,4,0) and the origin at zero, reach is 5 + 5 + 1 = 11: an
    // infinite maxDistance becomes 11, while 4 stays 4. The sum also serves an origin outside the
    // box, since no point of the box is farther away than both corner distances together.
    out.length = std::min(maxDistance, reach);
    out.from = ToBt(origin);
    out.to = ToBt(origin + dir * out.length);
    return out.length > 0.0f;
}

// The fraction must refer to this same segment: 0.25 of a length of 11 gives a distance of 2.75.
// The collider must not be null, as it is dereferenced to find its rigid body.
RaycastHit MakeHit(PhysicsWorld& world, const Segment& segment, Collider* collider, btScalar fraction,
                   const btVector3& normal, const btVector3& point) {
    RaycastHit hit;
    hit.point = ToGlm(point);
    // Normalizing a near-zero vector would divide by almost nothing, so such a normal is reported
    // as zero.
    hit.normal = normal.fuzzyZero() ? glm::vec3(0.0f) : ToGlm(normal.normalized());
    hit.distance = fraction * segment.length;
    hit.collider = collider;
    hit.rigidbody = world.RigidbodyOf(*collider);
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : collider->transform();
    return hit;
}

void CastRay(PhysicsWorld& world, const Segment& segment, RayQuery& query) {
    // This cast is unchecked and relies on the PhysicsWorld constructor creating a
    // btDbvtBroadphase; another broadphase there would break ray casts here.
    const auto& broadphase = static_cast<const btDbvtBroadphase&>(*world.Bullet().getBroadphase());
    RayCaster::Cast(broadphase, segment.from, segment.to, query);
}

// Must run before MakeSegment, which reads the broadphase bounds: a collider just moved beyond the
// old bounds could otherwise lie past the end of an endless ray. Returns null when no world
// exists.
PhysicsWorld* ReadyWorld() {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (world) world->SyncForQueries();
    return world;
}

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ReadyWorld();
    Segment segment;
    if (!world || !MakeSegment(*world, origin, direction, maxDistance, segment)) return false;
    const QueryFilter filter = FilterFor(*world, layerMask, triggers);
    RayQuery query(*world, filter, false);
    CastRay(*world, segment, query);
    // On a miss the caller's hit is left as it was.
    if (!query.hasHit()) return false;
    const RayQuery::Hit& h = query.nearest();
    hit = MakeHit(*world, segment, h.collider, h.fraction, h.normal, segment.from.lerp(segment.to, h.fraction));
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    PhysicsWorld* world = ReadyWorld();
    Segment segment;
    if (!world || !MakeSegment(*world, origin, direction, maxDistance, segment)) return hits;
    const QueryFilter filter = FilterFor(*world, layerMask, triggers);
    RayQuery query(*world, filter, true);
    CastRay(*world, segment, query);
    std::unordered_map<const Collider*, std::size_t> nearest;  // a mesh reports every triangle it meets
    for (const RayQuery::Hit& h : query.all()) {
        const RaycastHit hit =
            MakeHit(*world, segment, h.collider, h.fraction, h.normal, segment.from.lerp(segment.to, h.fraction));
        // The map holds positions in hits. If a mesh reports 6 and then 4, the second emplace adds
        // nothing and it->second leads to the entry at 6, which the nearer hit replaces.
        const auto [it, added] = nearest.emplace(h.collider, hits.size());
        if (added) hits.push_back(hit);
        else if (hit.distance < hits[it->second].distance) hits[it->second] = hit;
    }
    // Sorting has to wait until the loop is done, because it invalidates the positions stored in
    // the map. Equal distances keep the order in which their colliders were first reported.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // The unnormalized difference will do as a direction, since MakeSegment normalizes it. If
    // start equals end, the distance is 0 and the answer is false.
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask, triggers);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // Written as a negation so that a NaN radius also falls back to a plain ray, like zero and
    // negative ones. An infinite radius gets past this test and is refused below.
    if (!(radius > 0.0f)) return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    PhysicsWorld* world = ReadyWorld();
    Segment segment;
    if (!world || !std::isfinite(radius) || !MakeSegment(*world, origin, direction, maxDistance, segment)) return false;
    const QueryFilter filter = FilterFor(*world, layerMask, triggers);
    btSphereShape sphere(radius);
    SweepQuery query(*world, filter, segment.from, segment.to, true);
    // The segment is the path of the sphere's centre, so the fraction measures the centre's
    // travel. A sphere of radius 1 swept along 20 units towards a wall 10 away stops at about 9:
    // fraction 0.45 and distance 9, with the hit point on the wall at 10.
    world->Bullet().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), segment.from),
                                    btTransform(btQuaternion::getIdentity(), segment.to), query);
    if (!query.hasHit() || !query.collider()) return false;
    hit = MakeHit(*world, segment, query.collider(), query.m_closestHitFraction, query.m_hitNormalWorld,
                  query.m_hitPointWorld);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& centre, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* world = ReadyWorld();
    // Unlike in SphereCast, a radius of zero is used as it is, and a negative or NaN one gives an
    // empty list.
    if (!world || !Finite(centre) || !std::isfinite(radius) || radius < 0.0f) return {};
    const QueryFilter filter = FilterFor(*world, layerMask, triggers);
    btSphereShape sphere(radius);
    // The probe is never added to the world. It points at the sphere without owning it, and the
    // query refers to both filter and probe, so all of these locals must live until contactTest
    // returns.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapQuery query(*world, filter, &probe);
    world->Bullet().contactTest(&probe, query);
    return query.colliders();
}

bool Physics::CheckSphere(const glm::vec3& centre, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Gathers the full list before testing it, so this costs as much as OverlapSphere.
    return !OverlapSphere(centre, radius, layerMask, triggers).empty();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Each call makes the world take out and re-add its objects, even if the setting does not
    // change, so the cost grows with the scene. Without a world the request is dropped.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SetIgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsWorld::Find();
    // Without a world this is false, the same answer as for layers that do collide.
    return world && !world->Rules().LayersCollide(layerA, layerB);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->SyncAll();
}

// Read from the project settings, so it needs no world.
glm::vec3 Physics::gravity() { return ProjectSettings::Current().gravity; }

}  // namespace uf
