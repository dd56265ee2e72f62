#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

struct dtCrowdAgentParams;

namespace uf {

class NavCrowd;
class NavMeshSystem;

// A character that walks the navmesh: given a destination it plans a path at once and the
// navigation system moves its transform along it every frame (after Update, before animation
// and LateUpdate, by the scaled frame time), steering around other agents, holding its feet on
// the mesh and turning toward where it goes. It joins the navmesh when it is enabled and stands
// on or near it; moving its transform by hand moves it on the mesh (and replans).
class NavMeshAgent : public Behaviour {
    UF_OBJECT(NavMeshAgent)
public:
    ~NavMeshAgent() override;

    float speed = 3.5f;             // top speed (m/s)
    float angularSpeed = 120.0f;    // fastest turn (degrees/s)
    float acceleration = 8.0f;      // speeding up and braking (m/s²)
    float stoppingDistance = 0.0f;  // stops this far before the destination (m)
    float radius = 0.5f;            // kept from other agents (m)
    float height = 2.0f;
    float baseOffset = 0.0f;  // the transform's height above the mesh (m)
    bool autoBraking = true;  // brake so as to stop at the stopping distance

    // Plans a path to the point of the navmesh nearest `target`; false (and nothing changes)
    // when the agent is not on a navmesh or nothing of the mesh is near the target.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 destination() const;
    // Stopped agents brake to a halt and keep their path; going on resumes it.
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool value) { stopped_ = value; }
    bool hasPath() const;
    // The path ends as near to the destination as the mesh allows, short of it.
    bool isPathPartial() const;
    bool pathPending() const { return false; }  // paths are planned at once
    // Along the path (0 without one).
    float remainingDistance() const;
    glm::vec3 velocity() const { return velocity_; }
    glm::vec3 desiredVelocity() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // Moves the agent to the mesh point nearest `position`, at rest and without a path.
    bool Warp(const glm::vec3& position);
    void ResetPath();

    static void Bind(TypeBuilder<NavMeshAgent>& t);
    // Sizes must be above 0, speeds and distances not below.
    void CheckFields(ReadContext& ctx) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;
    NavCrowd* Crowd() const;
    bool EnsurePlaced();
    // Out of the crowd; with keepPath it replans to its destination when it is back.
    void Unplace(bool keepPath) {
        crowdIndex_ = -1;
        wantsPath_ = wantsPath_ && keepPath;
    }
    // Whether the way planned already serves a new goal on polygon `goalRef` (slid along the
    // mesh, still out of reach, or already reached), so that following a target each frame
    // does not search the mesh each frame.
    bool KeepsWay(std::uint32_t goalRef, const glm::vec3& goal);
    bool PlanTo(std::uint32_t goalRef, const glm::vec3& goal);
    bool FindGoal(const glm::vec3& target, std::uint32_t& ref, glm::vec3& goal) const;
    // A target that moved a little and is still over the polygon the path ends on: the goal is
    // that polygon's point under it, with no search of the mesh (a character following a target
    // sets its destination every frame).
    bool FollowsOnGoalPolygon(const glm::vec3& target);
    bool Replan();
    void BeforeStep();
    void AfterStep(float dt);
    void Turn(const glm::vec3& heading, float dt);
    glm::vec3 Feet() const;
    float DriveSpeed() const;
    dtCrowdAgentParams CrowdParams(float maxSpeed) const;

    int crowdIndex_ = -1;
    bool stopped_ = false;
    bool wantsPath_ = false;  // a destination is set and not yet reached or reset
    bool destinationSet_ = false;
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 lastFeet_{0.0f};  // where this agent last put its transform
    float remainingEstimate_ = 0.0f;
    std::uint32_t plannedRef_ = 0;  // the goal polygon of the last plan
    glm::vec3 searchedFrom_{0.0f};  // the target of the last search of the mesh for a goal
    bool plannedPartial_ = false;
    bool warnedOffMesh_ = false;
};

}  // namespace uf
