/*
 * Runs agents on Detour's crowd but writes each planned path straight into the agent's corridor,
 * bypassing the crowd's own path queue. PlanPath and NudgeGoal both finish in SetCorridor, which
 * marks the target valid, and the distance queries read that state back. Agents are known by the
 * index Add returns; apart from Remove, the methods here use an index unchecked, so it has to
 * belong to an active agent. Update refreshes the look-ahead corners on which the estimated
 * distance relies.
 */
#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/nav/NavWorld.h"

namespace uf {

namespace {

constexpr float kMaxAgentRadius = 1.0f;  // sizes the crowd's neighbour grid only
constexpr float kNudgeRange = 1.0f;      // goals moving less than this slide along the mesh
constexpr int kMaxCorners = 32;

glm::vec3 Vec(const float* v) { return {v[0], v[1], v[2]}; }

// Leaves height out, because a goal slid along the mesh carries a stale y until the polygon's
// height is looked up.
float Distance2D(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

// Adaptive sampling of medium quality: good enough avoidance for a hundred agents per frame.
dtObstacleAvoidanceParams NavCrowd::AvoidanceParams() {
    dtObstacleAvoidanceParams p;
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    return p;
}

NavCrowd::NavCrowd(const NavWorld& world, int capacity) : world_(world), capacity_(capacity) {
    crowd_ = dtAllocCrowd();
    // A failed start leaves capacity at 0, so full() holds at once and Add returns -1 before it
    // touches crowd_.
    if (!crowd_ || !crowd_->init(capacity, kMaxAgentRadius, world.mesh())) capacity_ = 0;
    const dtObstacleAvoidanceParams avoidance = AvoidanceParams();
    // Slot 0 is the one an agent uses when its obstacleAvoidanceType is zero.
    if (crowd_) crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::~NavCrowd() { dtFreeCrowd(crowd_); }

int NavCrowd::Add(const glm::vec3& onMesh, const dtCrowdAgentParams& params) {
    if (full()) return -1;
    const int index = crowd_->addAgent(&onMesh.x, &params);
    if (index >= 0) ++count_;
    return index;
}

void NavCrowd::Remove(int index) {
    // The active test keeps count_ right when the same index is removed twice.
    if (index < 0 || index >= capacity_ || !crowd_->getAgent(index)->active) return;
    crowd_->removeAgent(index);
    --count_;
}

// Rewrites the agent in place instead of removing and adding it, so the caller's index stays
// valid. Neighbours, corners and velocities of the old place are cleared, or the next update would
// steer by them.
void NavCrowd::Relocate(int index, dtPolyRef ref, const glm::vec3& onMesh) {
    crowd_->resetMoveTarget(index);
    dtCrowdAgent& ag = *crowd_->getEditableAgent(index);
    ag.corridor.reset(ref, &onMesh.x);
    ag.boundary.reset();
    ag.partial = false;
    ag.topologyOptTime = 0;
    ag.targetReplanTime = 0;
    ag.nneis = 0;
    ag.ncorners = 0;
    ag.desiredSpeed = 0;
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.vel, 0, 0, 0);
    dtVcopy(ag.npos, &onMesh.x);
    ag.state = DT_CROWDAGENT_STATE_WALKING;
}

bool NavCrowd::PlanPath(int index, dtPolyRef goalRef, const glm::vec3& goal) {
    dtCrowdAgent& ag = *crowd_->getEditableAgent(index);
    const dtPolyRef startRef = ag.corridor.getFirstPoly();
    // An agent that is invalid or crossing an off-mesh link has no polygon to start a search from.
    if (ag.state != DT_CROWDAGENT_STATE_WALKING || !startRef) return false;
    std::vector<dtPolyRef> polys;
    bool partial = false, truncated = false;
    if (!world_.FindPath(startRef, Vec(ag.npos), goalRef, goal, polys, partial, truncated)) return false;
    // A path too long to hold keeps the real goal: the crowd replans as the agent nears its end.
    const glm::vec3 end = partial ? world_.ClosestPointOn(polys.back(), goal) : goal;
    // A truncated path stores goalRef although its corridor ends earlier; that mismatch is what
    // makes the crowd replan near the end. A partial path that fits stores its own last polygon
    // and so does not trigger this.
    SetCorridor(ag, end, polys.data(), static_cast<int>(polys.size()), truncated ? goalRef : polys.back(), partial);
    ag.boundary.reset();  // what the crowd does with a new path; not for a nudged goal (it costs)
    return true;
}

bool NavCrowd::NudgeGoal(int index, const glm::vec3& goal) {
    dtCrowdAgent& ag = *crowd_->getEditableAgent(index);
    // Sliding only makes sense when the corridor really ends at the goal, which rules out partial
    // and truncated paths.
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.partial || ag.targetRef != ag.corridor.getLastPoly())
        return false;
    const glm::vec3 current = Vec(ag.targetPos);
    if (glm::length(goal - current) < 1e-3f) return true;
    if (Distance2D(goal, current) > kNudgeRange) return false;
    // From here on, false can mean that the corridor's end has moved while targetPos has not, so a
    // caller must not take the old path as untouched.
    if (!ag.corridor.moveTargetPosition(&goal.x, world_.query(), &world_.filter())) return false;
    glm::vec3 reached = Vec(ag.corridor.getTarget());
    // A wall stops the slide: a goal 0.8 m away reached only to 0.3 m leaves a gap of 0.5 m, and a
    // new plan is needed.
    if (Distance2D(reached, goal) > 0.01f) return false;
    const dtPolyRef last = ag.corridor.getLastPoly();
    world_.query()->getPolyHeight(last, &reached.x, &reached.y);  // the slide keeps the old height
    // Copied out first, because setCorridor writes into the very buffer getPath points to.
    scratch_.assign(ag.corridor.getPath(), ag.corridor.getPath() + ag.corridor.getPathCount());
    SetCorridor(ag, reached, scratch_.data(), static_cast<int>(scratch_.size()), last, false);
    return true;
}

void NavCrowd::SetCorridor(dtCrowdAgent& ag, const glm::vec3& goal, const dtPolyRef* polys, int count,
                           dtPolyRef goalRef, bool partial) {
    // What the crowd itself does when a planned path arrives.
    ag.corridor.setCorridor(&goal.x, polys, count);
    ag.partial = partial;
    ag.targetRef = goalRef;
    dtVcopy(ag.targetPos, &goal.x);
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetReplan = false;
    ag.targetReplanTime = 0;
    ag.targetState = DT_CROWDAGENT_TARGET_VALID;
}

glm::vec3 NavCrowd::Goal(int index) const { return Vec(Agent(index).targetPos); }

float NavCrowd::RemainingDistance(int index) const {
    const dtCrowdAgent& ag = Agent(index);
    if (!HasPath(index)) return 0.0f;
    const std::vector<dtPolyRef> path(ag.corridor.getPath(), ag.corridor.getPath() + ag.corridor.getPathCount());
    const std::vector<glm::vec3> corners =
        world_.Corners(Vec(ag.npos), Vec(ag.corridor.getTarget()), path, kMaxCorners);
    if (corners.empty()) return Distance2D(Vec(ag.npos), Vec(ag.targetPos));
    float total = 0.0f;
    // Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7 m.
    for (std::size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
    // Beyond the corners that fitted, or beyond a path that had to be cut short: as the crow flies.
    return total + glm::length(Vec(ag.targetPos) - corners.back());
}

float NavCrowd::EstimatedRemainingDistance(int index) const {
    const dtCrowdAgent& ag = Agent(index);
    if (!HasPath(index)) return 0.0f;
    // No look-ahead corners yet, as after Relocate, so the exact way is measured.
    if (ag.ncorners == 0) return RemainingDistance(index);
    glm::vec3 from = Vec(ag.npos);
    float total = 0.0f;
    for (int i = 0; i < ag.ncorners; ++i) {
        const glm::vec3 corner = Vec(&ag.cornerVerts[3 * i]);
        total += glm::length(corner - from);
        from = corner;
    }
    // Without the end flag the look-ahead stops before the goal. The rest is taken as a straight
    // line, so bends beyond it make the estimate too short.
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) total += glm::length(Vec(ag.targetPos) - from);
    return total;
}

}  // namespace uf
