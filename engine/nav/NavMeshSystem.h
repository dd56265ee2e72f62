#pragma once
#include <DetourCrowd.h>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/nav/NavBakeSettings.h"

namespace uf {

class NavCrowd;
class NavGeometry;
class NavMeshAgent;
class NavWorld;

// The navigation server: bakes (or takes from the cache) the navmesh of a scene when it loads,
// from the static geometry of every loaded scene, and moves the agents once a frame in its
// OnAnimate moment (after Update, delayed calls and routines; before the animation system and
// LateUpdate) by the scaled frame time, so a time scale of 0 freezes them.
class NavMeshSystem final : public EngineSystem {
public:
    struct BuildInfo {
        std::uint64_t key = 0;   // names the cache file
        bool fromCache = false;  // read back instead of baked
        bool stored = false;     // a fresh bake was written to the cache
        int tiles = 0;           // 0: no navmesh
    };

    ~NavMeshSystem() override;
    // The running engine's, or null when no engine runs (every engine system is reached this way).
    static NavMeshSystem* Find();

    // For the next bake; a scene load bakes with them.
    NavBakeSettings settings;

    void OnSceneLoaded() override { Rebuild(); }
    void OnAnimate(float dt) override;

    // Bakes from the static colliders of the loaded scenes.
    void Rebuild();
    // Bakes from this geometry (through the cache); empty geometry leaves no navmesh.
    void Build(const NavGeometry& geometry);
    void Clear();
    const BuildInfo& lastBuild() const { return lastBuild_; }
    const NavWorld* world() const { return world_.get(); }
    NavCrowd* crowd() const { return crowd_.get(); }
    // Where the cache lives; empty turns it off. Defaults to NavMeshCache::DefaultDirectory().
    void SetCacheDirectory(std::string directory);

    // Agents while they are enabled.
    void Join(NavMeshAgent* agent);
    void Leave(NavMeshAgent* agent);
    int agentCount() const { return static_cast<int>(agents_.size()); }
    // A crowd slot for an agent at a mesh point; the crowd grows when it is full.
    int AddToCrowd(const glm::vec3& onMesh, const dtCrowdAgentParams& params);

private:
    void SetWorld(std::unique_ptr<NavWorld> world);
    void Grow();

    std::unique_ptr<NavWorld> world_;
    std::unique_ptr<NavCrowd> crowd_;  // declared after world_: goes first
    std::vector<NavMeshAgent*> agents_;
    BuildInfo lastBuild_;
    bool cacheDirectorySet_ = false;
    std::string cacheDirectory_;
    int capacity_ = 128;
};

}  // namespace uf
