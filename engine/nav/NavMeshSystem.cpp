/*
 * Owns the navmesh, the crowd that walks it and the list of enabled agents. Build makes the key,
 * tries the cache, bakes on a miss and hands the result to SetWorld, which replaces mesh and crowd
 * together. Each frame OnAnimate lets the agents prepare, steps the crowd and lets them take up
 * the result. An agent's crowd index is valid only for the current crowd, so agents are unplaced
 * whenever the crowd is replaced.
 */
#include "engine/nav/NavMeshSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavSceneGeometry.h"
#include "engine/nav/NavWorld.h"

namespace uf {

UF_ENGINE_SYSTEM(NavMeshSystem, 90);  // before the animation system, which reads the moves

namespace {
constexpr float kMaxStep = 0.1f;  // longer frames are stepped in parts, so corners are not cut
constexpr int kMostAgents = 1 << 14;
}  // namespace

// Agents can outlive the system, so none may keep an index into its crowd.
NavMeshSystem::~NavMeshSystem() {
    for (NavMeshAgent* agent : agents_) agent->Unplace(false);
}

NavMeshSystem* NavMeshSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().System<NavMeshSystem>() : nullptr;
}

void NavMeshSystem::SetCacheDirectory(std::string directory) {
    cacheDirectory_ = std::move(directory);
    cacheDirectorySet_ = true;
}

void NavMeshSystem::Rebuild() { Build(NavSceneGeometry::Gather(Engine::Current())); }

void NavMeshSystem::Build(const NavGeometry& geometry) {
    // Reset first, so that the early returns report a build with no tiles.
    lastBuild_ = BuildInfo{};
    if (geometry.empty()) {
        Clear();
        return;
    }
    lastBuild_.key = NavMeshBuilder::Key(geometry, settings);
    const NavMeshCache cache(cacheDirectorySet_ ? cacheDirectory_ : NavMeshCache::DefaultDirectory());
    NavMeshData data;
    std::unique_ptr<NavWorld> world;
    if (cache.Load(lastBuild_.key, data)) world = NavWorld::Create(std::move(data));
    lastBuild_.fromCache = world != nullptr;
    if (!world) {  // not cached, or a file that did not make a mesh: bake it and put it back
        std::string error;
        if (!NavMeshBuilder::Build(geometry, settings, data, error)) {
            Debug::LogError(error);
            Clear();
            return;
        }
        // Storing comes before the move into Create, which takes the data away. An empty bake is
        // not stored, so it is baked again next time.
        if (!data.empty()) lastBuild_.stored = cache.Store(lastBuild_.key, data);
        world = NavWorld::Create(std::move(data));
    }
    lastBuild_.tiles = world ? world->tileCount() : 0;
    // A mesh without tiles counts as none: the crowd stays null and OnAnimate does nothing.
    SetWorld(lastBuild_.tiles > 0 ? std::move(world) : nullptr);
}

void NavMeshSystem::Clear() { SetWorld(nullptr); }

void NavMeshSystem::SetWorld(std::unique_ptr<NavWorld> world) {
    for (NavMeshAgent* agent : agents_) agent->Unplace(false);  // a new level: old destinations mean nothing
    // The crowd is built on the world, so it has to go before the world is replaced.
    crowd_.reset();
    world_ = std::move(world);
    if (world_) crowd_ = std::make_unique<NavCrowd>(*world_, capacity_);
}

// Doubling takes the crowd from 128 slots to kMostAgents in seven steps. The new crowd starts
// empty, which voids every slot number given out before.
void NavMeshSystem::Grow() {
    capacity_ *= 2;
    for (NavMeshAgent* agent : agents_) agent->Unplace(true);  // back at their next step, on their way
    crowd_ = std::make_unique<NavCrowd>(*world_, capacity_);
}

int NavMeshSystem::AddToCrowd(const glm::vec3& onMesh, const dtCrowdAgentParams& params) {
    if (!crowd_ || crowd_->capacity() == 0) return -1;  // a crowd that could not be made stays empty
    if (crowd_->full() && capacity_ < kMostAgents) Grow();
    return crowd_->Add(onMesh, params);
}

void NavMeshSystem::Join(NavMeshAgent* agent) {
    // An agent listed twice would be stepped twice a frame.
    if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void NavMeshSystem::Leave(NavMeshAgent* agent) {
    const auto it = std::find(agents_.begin(), agents_.end(), agent);
    if (it == agents_.end()) return;
    agents_.erase(it);
    // The slot is freed while the index is still known; Unplace then sets it to -1.
    if (crowd_ && agent->crowdIndex_ >= 0) crowd_->Remove(agent->crowdIndex_);
    agent->Unplace(false);
}

void NavMeshSystem::OnAnimate(float dt) {
    if (!crowd_) return;
    for (NavMeshAgent* agent : agents_) agent->BeforeStep();
    if (dt > 0.0f) {
        // A frame of 0.25 s makes 3 steps of about 0.083 s. The agents' own BeforeStep and
        // AfterStep still run once a frame, also when dt is 0.
        const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxStep)));
        for (int i = 0; i < steps; ++i) crowd_->Update(dt / static_cast<float>(steps));
    }
    for (NavMeshAgent* agent : agents_) agent->AfterStep(dt);
}

}  // namespace uf
