#pragma once
#include <DetourCrowd.h>
#include <glm/vec3.hpp>
#include <vector>

namespace uf {

class NavWorld;

// Detour's crowd over one navmesh: agents that follow path corridors and steer around each
// other. Paths are planned here in full at once (the crowd's own planner spreads them over
// frames); the crowd replans by itself only when a corridor is cut or ran out.
class NavCrowd {
public:
    NavCrowd(const NavWorld& world, int capacity);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int capacity() const { return capacity_; }
    bool full() const { return count_ >= capacity_; }

    // An agent at a point on the mesh (see NavWorld::FindNearest); -1 when full.
    int Add(const glm::vec3& onMesh, const dtCrowdAgentParams& params);
    void Remove(int index);
    const dtCrowdAgent& Agent(int index) const { return *crowd_->getEditableAgent(index); }
    void SetParams(int index, const dtCrowdAgentParams& params) { crowd_->updateAgentParameters(index, &params); }

    // Puts the agent on the mesh polygon `ref` at `onMesh`, at rest, without a path.
    void Relocate(int index, dtPolyRef ref, const glm::vec3& onMesh);
    // Plans from where the agent is to `goal` (on polygon `goalRef`); false when no way starts
    // here. An unreachable goal gives a path to the nearest reachable point.
    bool PlanPath(int index, dtPolyRef goalRef, const glm::vec3& goal);
    // Moves the goal of the current path a short way along the mesh instead of replanning; false
    // when it could not get there that way.
    bool NudgeGoal(int index, const glm::vec3& goal);
    void ResetPath(int index) { crowd_->resetMoveTarget(index); }
    bool HasPath(int index) const { return Agent(index).targetState == DT_CROWDAGENT_TARGET_VALID; }
    // The path leads only as near to its goal as the mesh allows.
    bool IsPartial(int index) const { return Agent(index).partial; }
    glm::vec3 Goal(int index) const;

    // Along the path from the agent to its goal: exact (from the corridor) or estimated from the
    // crowd's look-ahead corners (cheap enough for every agent every frame).
    float RemainingDistance(int index) const;
    float EstimatedRemainingDistance(int index) const;

    void Update(float dt) { crowd_->update(dt, nullptr); }

    // How every agent steers around the others (also what a bare crowd compared with this one uses).
    static dtObstacleAvoidanceParams AvoidanceParams();

private:
    void SetCorridor(dtCrowdAgent& agent, const glm::vec3& goal, const dtPolyRef* polys, int count, dtPolyRef goalRef,
                     bool partial);

    const NavWorld& world_;
    dtCrowd* crowd_ = nullptr;
    int capacity_ = 0;
    int count_ = 0;
    std::vector<dtPolyRef> scratch_;
};

}  // namespace uf
