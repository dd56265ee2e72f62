#pragma once
#include <cstdint>
#include <string>

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavMeshData.h"

namespace uf {

class NavGeometry;

// Bakes a tiled navmesh from a level's static geometry. Tiles are baked on worker threads
// (each from the same inputs, so the result does not depend on their number or timing).
class NavMeshBuilder {
public:
    // Fills `out` (no tiles when nothing is walkable). False with `error` when the geometry
    // cannot be baked at all (it spans more tiles than a navmesh can address).
    static bool Build(const NavGeometry& geometry, const NavBakeSettings& settings, NavMeshData& out,
                      std::string& error);
    // Names what Build would make of these inputs: the cache key.
    static std::uint64_t Key(const NavGeometry& geometry, const NavBakeSettings& settings);
    // Builds made in this process, for tests of the cache.
    static int BuildCount();

    static constexpr int kMaxTileBits = 14;  // Detour keeps 22 bits for tiles and polygons

private:
    static int builds_;
};

}  // namespace uf
