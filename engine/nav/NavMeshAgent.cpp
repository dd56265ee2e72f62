/*
 * Moves a GameObject by an agent in the shared crowd. BeforeStep hands hand-made moves and the
 * speed limit to the crowd, and AfterStep copies position and velocity back, so the crowd's update
 * belongs between them. crowdIndex_ is negative while the agent has no place there and must be
 * checked before Crowd() is used. wantsPath_ can outlast that place, which lets EnsurePlaced
 * resume the way to destination_. plannedRef_ and plannedPartial_ record what the last plan aimed
 * at, so that repeated SetDestination calls can avoid planning again.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavWorld.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(NavMeshAgent, Behaviour) { NavMeshAgent::Bind(t); }

void NavMeshAgent::Bind(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed);
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.Field("acceleration", &NavMeshAgent::acceleration);
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.Field("radius", &NavMeshAgent::radius);
    t.Field("height", &NavMeshAgent::height);
    t.Field("baseOffset", &NavMeshAgent::baseOffset);
    t.Field("autoBraking", &NavMeshAgent::autoBraking);
    t.ReadOnly("isStopped", &NavMeshAgent::stopped_);
    t.Method("SetIsStopped", &NavMeshAgent::SetIsStopped);
    t.Method("ResetPath", &NavMeshAgent::ResetPath);
}

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon references are kept as 32 bits");

namespace {

constexpr float kArrived = 0.05f;      // this near the end of its path an agent has arrived
constexpr float kMovedByHand = 1e-3f;  // the transform moved by someone else
constexpr float kTurnSpeed = 0.05f;    // slower than this (or half its speed) it keeps its heading
// Destinations are looked for on the mesh nearby first (most are on it: cheap), then this far.
const glm::vec3 kGoalNearExtents{0.5f, 2.0f, 0.5f};
const glm::vec3 kGoalExtents{5.0f, 5.0f, 5.0f};
constexpr float kFollowStep = 0.5f;  // a target moving less than this from the last search stays on its polygon

// NaN fails the comparison and becomes 0 too.
float NonNegative(float value) { return value > 0.0f ? value : 0.0f; }

// Radius 0.5 and height 2 give (1, 2, 1); a radius of 0.8 widens it to 1.6 across.
glm::vec3 PlacementExtents(float radius, float height) {
    const float across = std::max(1.0f, 2.0f * radius);
    return {across, std::max(2.0f, height), across};
}

}  // namespace

void NavMeshAgent::CheckFields(ReadContext& ctx) const {
    struct Limit {
        const char* field;
        float value;
        bool zeroAllowed;
    };
    for (const Limit& l : {Limit{"speed", speed, true}, Limit{"angularSpeed", angularSpeed, true},
                           Limit{"acceleration", acceleration, true}, Limit{"stoppingDistance", stoppingDistance, true},
                           Limit{"radius", radius, false}, Limit{"height", height, false}}) {
        // Phrased as what passes, so NaN is reported as well. The loop goes on after an error and
        // names each bad field.
        if (l.zeroAllowed ? l.value >= 0.0f : l.value > 0.0f) continue;
        PointerScope scope(ctx, l.field);
        ctx.Error(std::string("NavMeshAgent ") + l.field +
                  (l.zeroAllowed ? " must not be negative" : " must be above 0"));
    }
}

NavMeshAgent::~NavMeshAgent() {
    // The system was given this object's address in Join, so it has to let go of it before the
    // object dies.
    if (NavMeshSystem* system = NavMeshSystem::Find()) system->Leave(this);
}

void NavMeshAgent::OnEnable() {
    if (NavMeshSystem* system = NavMeshSystem::Find()) system->Join(this);
}

void NavMeshAgent::OnDisable() {
    if (NavMeshSystem* system = NavMeshSystem::Find()) system->Leave(this);
    velocity_ = glm::vec3(0.0f);
    wantsPath_ = false;  // switched on again, it stands where it is
}

NavCrowd* NavMeshAgent::Crowd() const {
    NavMeshSystem* system = NavMeshSystem::Find();
    return system ? system->crowd() : nullptr;
}

// The transform sits baseOffset above the mesh point; AfterStep adds the same offset back.
glm::vec3 NavMeshAgent::Feet() const { return transform()->position() - glm::vec3(0.0f, baseOffset, 0.0f); }

dtCrowdAgentParams NavMeshAgent::CrowdParams(float maxSpeed) const {
    dtCrowdAgentParams p;
    // Fields not set below must be zero, among them obstacleAvoidanceType, which selects the
    // avoidance settings NavCrowd stores in slot 0.
    std::memset(&p, 0, sizeof p);
    p.radius = std::max(0.01f, radius);
    p.height = std::max(0.01f, height);
    p.maxAcceleration = NonNegative(acceleration);
    p.maxSpeed = maxSpeed;
    // Both ranges scale with the radius: 0.5 m gives 6 m for neighbours and walls and 15 m for
    // path shortcuts.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    // No separation force: it pushes at every neighbour in range and keeps agents from settling
    // on goals near others; velocity-obstacle avoidance does the steering.
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    return p;
}

// Places the agent lazily. BeforeStep, SetDestination and Warp all come through here, so an agent
// enabled before there is a navmesh joins the crowd once one exists.
bool NavMeshAgent::EnsurePlaced() {
    if (crowdIndex_ >= 0) return true;
    NavMeshSystem* system = NavMeshSystem::Find();
    if (!system || !system->world() || !isActiveAndEnabled()) return false;
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    if (!system->world()->FindNearest(Feet(), PlacementExtents(radius, height), ref, onMesh)) {
        // One warning for each stretch off the mesh; a successful placement arms it again.
        if (!warnedOffMesh_)
            Debug::LogWarning("NavMeshAgent on \"" + gameObject()->name + "\" is not close enough to the navmesh");
        warnedOffMesh_ = true;
        return false;
    }
    // Speed stays 0 until BeforeStep sends the real limit.
    crowdIndex_ = system->AddToCrowd(onMesh, CrowdParams(0.0f));
    if (crowdIndex_ < 0) return false;
    warnedOffMesh_ = false;
    // The transform's own feet, not onMesh, or the snap to the mesh would look like a move by hand
    // in the next step.
    lastFeet_ = Feet();
    plannedRef_ = 0;
    if (wantsPath_) Replan();
    return true;
}

// Needs a system with a world, which callers get from EnsurePlaced. A target 3 m above the floor
// misses the near box, 2 m up and down, and is found by the wide one.
bool NavMeshAgent::FindGoal(const glm::vec3& target, std::uint32_t& ref, glm::vec3& goal) const {
    const NavWorld* world = NavMeshSystem::Find()->world();
    return world->FindNearest(target, kGoalNearExtents, ref, goal) ||
           world->FindNearest(target, kGoalExtents, ref, goal);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!EnsurePlaced()) return false;
    // Tries the cheapest way first: stay on the known goal polygon, then search but keep the
    // current path, then plan in full.
    if (FollowsOnGoalPolygon(target)) return true;
    dtPolyRef ref = 0;
    glm::vec3 goal;
    if (!FindGoal(target, ref, goal)) return false;
    searchedFrom_ = target;
    // When planning fails, destination_ keeps the old goal, but PlanTo has already cleared
    // wantsPath_.
    if (!KeepsWay(ref, goal) && !PlanTo(ref, goal)) return false;
    destination_ = goal;
    destinationSet_ = true;
    return true;
}

bool NavMeshAgent::FollowsOnGoalPolygon(const glm::vec3& target) {
    if (!destinationSet_ || !wantsPath_ || plannedRef_ == 0 || plannedPartial_) return false;
    // Measured from the last full search, not the last call, so small steps add up: a target
    // moving 0.2 m per call is searched for again on the third, at 0.6 m.
    if (glm::length(target - searchedFrom_) > kFollowStep) return false;
    NavCrowd& crowd = *Crowd();
    if (!crowd.HasPath(crowdIndex_) || crowd.IsPartial(crowdIndex_)) return false;
    const glm::vec3 goal = NavMeshSystem::Find()->world()->ClosestPointOn(plannedRef_, target);
    // Outside the polygon the point found is on its rim, not under the target: search after all.
    if (glm::length(glm::vec2(goal.x - target.x, goal.z - target.z)) > 1e-4f ||
        std::abs(goal.y - target.y) > kGoalNearExtents.y)
        return false;
    if (!crowd.NudgeGoal(crowdIndex_, goal)) return false;
    destination_ = goal;
    return true;
}

// Tells whether the present path, or standing still, already serves the new goal; false means a
// plan is needed.
bool NavMeshAgent::KeepsWay(dtPolyRef goalRef, const glm::vec3& goal) {
    NavCrowd& crowd = *Crowd();
    if (crowd.HasPath(crowdIndex_)) {
        if (crowd.IsPartial(crowdIndex_)) return goalRef == plannedRef_;  // still as near as it gets
        if (!crowd.NudgeGoal(crowdIndex_, goal)) return false;
        plannedRef_ = goalRef;
        return true;
    }
    // Arrived: at the goal itself, or as near to an unreachable one as the mesh allows.
    if (goalRef == plannedRef_ && plannedPartial_) return true;
    const float* at = crowd.Agent(crowdIndex_).npos;
    const glm::vec3 feet{at[0], at[1], at[2]};
    // The stopping distance counts as arrival: at 1 m, a goal 0.8 m away needs no path. The height
    // test keeps a goal on the floor above from passing.
    return glm::length(glm::vec2(goal.x - feet.x, goal.z - feet.z)) <= std::max(kArrived, stoppingDistance) &&
           std::abs(goal.y - feet.y) < std::max(height, 0.5f);
}

bool NavMeshAgent::PlanTo(dtPolyRef goalRef, const glm::vec3& goal) {
    NavCrowd& crowd = *Crowd();
    wantsPath_ = crowd.PlanPath(crowdIndex_, goalRef, goal);
    // The polygon asked for, not the one a partial path ends on; KeepsWay compares new goals with
    // it.
    plannedRef_ = wantsPath_ ? goalRef : 0;
    plannedPartial_ = wantsPath_ && crowd.IsPartial(crowdIndex_);
    return wantsPath_;
}

// Looks the stored destination up afresh, because the agent now starts from another place. If
// nothing is found it gives up and stands.
bool NavMeshAgent::Replan() {
    dtPolyRef ref = 0;
    glm::vec3 goal;
    if (FindGoal(destination_, ref, goal)) return PlanTo(ref, goal);
    wantsPath_ = false;
    return false;
}

glm::vec3 NavMeshAgent::destination() const { return destinationSet_ ? destination_ : transform()->position(); }

bool NavMeshAgent::hasPath() const { return crowdIndex_ >= 0 && Crowd()->HasPath(crowdIndex_); }

bool NavMeshAgent::isPathPartial() const { return hasPath() && Crowd()->IsPartial(crowdIndex_); }

float NavMeshAgent::remainingDistance() const {
    return crowdIndex_ >= 0 ? Crowd()->RemainingDistance(crowdIndex_) : 0.0f;
}

glm::vec3 NavMeshAgent::desiredVelocity() const {
    if (crowdIndex_ < 0) return glm::vec3(0.0f);
    // nvel is the velocity chosen after avoidance; vel, which AfterStep keeps, is what the
    // acceleration limit made of it.
    const float* v = Crowd()->Agent(crowdIndex_).nvel;
    return {v[0], v[1], v[2]};
}

void NavMeshAgent::ResetPath() {
    wantsPath_ = false;
    if (crowdIndex_ >= 0) Crowd()->ResetPath(crowdIndex_);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavMeshSystem* system = NavMeshSystem::Find();
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    if (!system || !system->world() || !isActiveAndEnabled() ||
        !system->world()->FindNearest(position, PlacementExtents(radius, height), ref, onMesh))
        return false;
    // Cleared before EnsurePlaced, which would otherwise plan toward the old destination.
    wantsPath_ = false;
    // Moved before EnsurePlaced, so an agent not yet in the crowd is placed at the new position.
    transform()->SetPosition(onMesh + glm::vec3(0.0f, baseOffset, 0.0f));
    if (!EnsurePlaced()) return false;
    Crowd()->Relocate(crowdIndex_, ref, onMesh);
    lastFeet_ = Feet();
    velocity_ = glm::vec3(0.0f);
    plannedRef_ = 0;
    return true;
}

float NavMeshAgent::DriveSpeed() const {
    float drive = stopped_ ? 0.0f : NonNegative(speed);
    if (!wantsPath_) return drive;
    // The estimate dates from the last AfterStep, so a fresh path is judged by its own length only
    // after its first step.
    const float ahead = remainingEstimate_ - NonNegative(stoppingDistance);
    if (ahead <= 0.0f) return 0.0f;
    // The speed from which full braking stops exactly at the stopping distance.
    if (autoBraking) drive = std::min(drive, std::sqrt(2.0f * NonNegative(acceleration) * ahead));
    return drive;
}

void NavMeshAgent::BeforeStep() {
    if (!EnsurePlaced()) return;
    NavCrowd& crowd = *Crowd();
    const glm::vec3 feet = Feet();
    // lastFeet_ is where the previous step left the transform, so a larger gap means other code
    // moved it.
    if (glm::length(feet - lastFeet_) > kMovedByHand) {
        // Moved by hand: carry on from there, or leave the mesh if it is nowhere near.
        dtPolyRef ref = 0;
        glm::vec3 onMesh;
        if (!NavMeshSystem::Find()->world()->FindNearest(feet, PlacementExtents(radius, height), ref, onMesh)) {
            crowd.Remove(crowdIndex_);
            Unplace(true);
            return;
        }
        crowd.Relocate(crowdIndex_, ref, onMesh);
        lastFeet_ = feet;
        plannedRef_ = 0;
        // Relocate dropped the path, so the way is planned again from the new place.
        if (wantsPath_) Replan();
    }
    if (wantsPath_ && !crowd.HasPath(crowdIndex_)) wantsPath_ = false;  // the crowd gave up on it
    // Sent each step, so changes to speed, radius or stopped_ take effect without further calls.
    crowd.SetParams(crowdIndex_, CrowdParams(DriveSpeed()));
}

void NavMeshAgent::AfterStep(float dt) {
    if (crowdIndex_ < 0) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    NavCrowd& crowd = *Crowd();
    const dtCrowdAgent& ag = crowd.Agent(crowdIndex_);
    const glm::vec3 feet{ag.npos[0], ag.npos[1], ag.npos[2]};
    transform()->SetPosition(feet + glm::vec3(0.0f, baseOffset, 0.0f));
    // Read back through the transform, so rounding in it is not mistaken for a move by hand.
    lastFeet_ = Feet();
    velocity_ = {ag.vel[0], ag.vel[1], ag.vel[2]};
    remainingEstimate_ = crowd.EstimatedRemainingDistance(crowdIndex_);
    // The cheap estimate filters first. It can fall short around a bend, so the exact distance has
    // to confirm the arrival.
    if (wantsPath_ && remainingEstimate_ <= kArrived && crowd.RemainingDistance(crowdIndex_) <= kArrived) {
        crowd.ResetPath(crowdIndex_);
        wantsPath_ = false;
    }
    if (dt > 0.0f) Turn(velocity_, dt);
}

void NavMeshAgent::Turn(const glm::vec3& heading, float dt) {
    // Slow agents (a dog on the prowl at 1 cm/s) still turn; ones at rest do not jitter.
    const float threshold = std::max(1e-4f, std::min(kTurnSpeed, 0.5f * NonNegative(speed)));
    if (glm::length(glm::vec2(heading.x, heading.z)) < threshold) return;
    const glm::vec3 forward = transform()->forward();
    // The arguments are x, then z, so yaw 0 looks along +z.
    const float current = glm::degrees(std::atan2(forward.x, forward.z));
    const float wanted = glm::degrees(std::atan2(heading.x, heading.z));
    // Takes the short way round: from 170 to -170 degrees the difference of -340 becomes 20.
    const float turn = std::remainder(wanted - current, 360.0f);
    const float most = NonNegative(angularSpeed) * dt;
    // At 120 degrees per second and a step of 0.02 s, it turns by at most 2.4 degrees.
    const float yaw = current + std::clamp(turn, -most, most);
    // Yaw replaces the whole rotation, so any pitch or roll is lost.
    transform()->SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace uf
