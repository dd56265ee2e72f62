#include "engine/physics/CharacterMotor.h"

#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/BulletMath.h"
#include "engine/physics/OverlapQuery.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SweepQuery.h"

namespace uf {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kTiny = 1e-6f;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrateIterations = 4;

btTransform At(const glm::vec3& p) { return btTransform(btQuaternion::getIdentity(), ToBt(p)); }
bool Walking(const glm::vec3& motion) { return motion.x * motion.x + motion.z * motion.z > kTiny * kTiny; }
}  // namespace

CharacterMotor::CharacterMotor(PhysicsWorld& world, const Setup& setup)
    : world_(world),
      setup_(setup),
      shape_(std::max(setup.radius, 1e-3f), std::max(setup.height - 2 * setup.radius, 0.0f)) {}

// Everything solid but its own capsule and hierarchy, by the layer collision matrix.
QueryFilter CharacterMotor::Obstacles() const {
    QueryFilter filter;
    filter.hitTriggers = false;
    filter.ignoreObject = setup_.self;
    filter.ignoreBelow = setup_.owner;
    filter.rules = &world_.Rules();
    filter.layer = setup_.layer;
    return filter;
}

bool CharacterMotor::Walkable(const glm::vec3& normal) const {
    return normal.y >= std::cos(glm::radians(setup_.slopeLimit)) - 1e-4f;
}

CharacterMotor::Result CharacterMotor::Move(const glm::vec3& centre, const glm::vec3& motion, bool grounded,
                                            MoveMemo* memo) {
    Result result;
    if (memo) {
        btVector3 boxMin, boxMax;
        Reach(centre, motion, grounded, boxMin, boxMax);
        const MoveMemo::Key key = KeyOf(centre, motion, grounded);
        if (memo->Recall(world_, Obstacles(), boxMin, boxMax, key, result.centre, result.flags)) return result;
    }
    bool clear = false;
    const glm::vec3 start = Depenetrate(centre, clear);
    result = Sweeps(start, motion, grounded);
    // Only a move that had nothing to step out of stays within the box looked over.
    if (memo) memo->Settle(clear && result.centre == centre, result.centre, result.flags);
    return result;
}

CharacterMotor::Result CharacterMotor::Sweeps(const glm::vec3& start, const glm::vec3& motion, bool grounded) {
    const bool walking = Walking(motion);
    const float snap = grounded && walking && motion.y <= 0.0f ? setup_.stepOffset : 0.0f;
    const float step = grounded && walking ? setup_.stepOffset : 0.0f;
    Result result = Passes(start, motion, step, snap);
    // Stepping must not carry it up a slope too steep to walk: then it only slides.
    if (step > 0.0f && HasFlag(result.flags, CollisionFlags::Below) && !Walkable(groundNormal_) &&
        result.centre.y > start.y + 1e-4f)
        result = Passes(start, motion, 0.0f, 0.0f);
    return result;
}

MoveMemo::Key CharacterMotor::KeyOf(const glm::vec3& centre, const glm::vec3& motion, bool grounded) const {
    MoveMemo::Key key;
    key.centre = centre;
    key.motion = motion;
    key.grounded = grounded;
    key.radius = setup_.radius;
    key.height = setup_.height;
    key.skinWidth = setup_.skinWidth;
    key.stepOffset = setup_.stepOffset;
    key.slopeLimit = setup_.slopeLimit;
    key.layer = setup_.layer;
    key.pushedBy = setup_.pushedBy;
    key.self = setup_.self;
    key.owner = setup_.owner;
    return key;
}

void CharacterMotor::Reach(const glm::vec3& centre, const glm::vec3& motion, bool grounded, btVector3& boxMin,
                           btVector3& boxMax) const {
    shape_.getAabb(At(centre), boxMin, boxMax);
    // Up by the motion's rise and a step, sideways by the motion, down by its fall, the step
    // back and a snap, each sweep a skin further; with room to spare for Bullet's margins. A
    // character standing still takes no step, so what stands round it a stride away is no part.
    const float steps = grounded && Walking(motion) ? 2 * setup_.stepOffset : 0.0f;
    const float reach =
        std::abs(motion.x) + std::abs(motion.y) + std::abs(motion.z) + steps + 2 * setup_.skinWidth + 0.1f;
    boxMin -= btVector3(reach, reach, reach);
    boxMax += btVector3(reach, reach, reach);
}

CharacterMotor::Result CharacterMotor::Passes(glm::vec3 centre, const glm::vec3& motion, float stepHeight,
                                              float snapHeight) {
    Result result;
    const float up = std::max(motion.y, 0.0f), down = std::max(-motion.y, 0.0f);
    float stepped = 0.0f;
    if (up + stepHeight > 0.0f) {
        const Hit h = Sweep(centre, kUp, up + stepHeight);
        centre.y += h.travel;
        stepped = std::max(h.travel - up, 0.0f);
        if (h.hit && up > 0.0f) result.flags |= CollisionFlags::Above;
    }
    result.flags |= SlideSideways(centre, {motion.x, 0.0f, motion.z});
    const float drop = stepped + down;
    // Always probed, so standing still on the ground still counts as grounded.
    const Hit h = Sweep(centre, -kUp, drop + snapHeight);
    if (h.hit && (h.travel <= drop + 1e-5f || Walkable(h.normal))) {
        centre.y -= h.travel;
        result.flags |= CollisionFlags::Below;
        groundNormal_ = h.normal;
    } else {
        centre.y -= drop;  // nothing under it within reach: it walked off an edge
    }
    result.centre = centre;
    return result;
}

CollisionFlags CharacterMotor::SlideSideways(glm::vec3& centre, const glm::vec3& motion) {
    CollisionFlags flags = CollisionFlags::None;
    glm::vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float distance = glm::length(remaining);
        if (distance < kTiny) break;
        const glm::vec3 direction = remaining / distance;
        const Hit h = Sweep(centre, direction, distance);
        centre += direction * h.travel;
        if (!h.hit) break;
        flags |= CollisionFlags::Sides;
        // Whatever it meets sideways is a wall: climbing is the step's business.
        glm::vec3 wall(h.normal.x, 0.0f, h.normal.z);
        if (glm::length(wall) < 1e-4f) break;
        wall = glm::normalize(wall);
        remaining = direction * (distance - h.travel);
        remaining -= wall * glm::dot(remaining, wall);
        if (glm::dot(remaining, motion) <= 0.0f) break;  // wedged in a corner: no sliding back
    }
    return flags;
}

CharacterMotor::Hit CharacterMotor::Sweep(const glm::vec3& from, const glm::vec3& direction, float distance) {
    // Reach a skin further than asked, so something within the skin at the end counts as touched.
    const float reach = distance + setup_.skinWidth;
    Hit hit;
    hit.travel = distance;
    if (reach <= kTiny) return hit;
    const QueryFilter filter = Obstacles();
    const glm::vec3 to = from + direction * reach;
    SweepQuery query(world_, filter, ToBt(from), ToBt(to), false);
    world_.Bullet().convexSweepTest(&shape_, At(from), At(to), query);
    if (!query.hasHit()) return hit;
    hit.hit = true;
    hit.travel = std::clamp(query.m_closestHitFraction * reach - setup_.skinWidth, 0.0f, distance);
    hit.normal = ToGlm(query.m_hitNormalWorld.fuzzyZero() ? btVector3(0, 1, 0) : query.m_hitNormalWorld.normalized());
    return hit;
}

// Pushed into something (a door closed on it, it was placed overlapping a wall): step out along
// the deepest contact until clear. What walks into it (enemies, by its layers) does not shove it.
glm::vec3 CharacterMotor::Depenetrate(glm::vec3 centre, bool& clear) {
    QueryFilter filter = Obstacles();
    filter.layerMask = setup_.pushedBy;
    btCollisionObject probe;
    probe.setCollisionShape(&shape_);
    clear = false;
    for (int i = 0; i < kDepenetrateIterations; ++i) {
        probe.setWorldTransform(At(centre));
        OverlapQuery query(world_, filter, &probe);
        world_.Bullet().contactTest(&probe, query);
        if (query.deepest() > -1e-4f) {
            clear = i == 0;
            break;
        }
        centre += ToGlm(query.deepestNormal()) * (-query.deepest() + 1e-4f);
    }
    return centre;
}

}  // namespace uf
