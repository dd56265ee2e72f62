#pragma once
#include <Recast.h>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/nav/NavBakeSettings.h"

namespace uf {

class NavGeometry;

// Bakes one tile of a tiled navmesh with Recast: voxelise the triangles that reach the tile,
// keep what an agent can stand on, carve the agent's clearance, and turn it into Detour
// polygons. One builder per thread; it keeps nothing between tiles.
class NavTileBuilder {
public:
    NavTileBuilder(const NavGeometry& geometry, const NavBakeSettings& settings, const glm::vec3& worldMin,
                   const glm::vec3& worldMax);

    // The tile's Detour data; empty when nothing walkable lies in it or Recast failed.
    std::vector<unsigned char> Build(int tileX, int tileY, const std::vector<int>& triangles);
    // How far beyond its own square a tile looks, in metres.
    float BorderWidth() const { return static_cast<float>(config_.borderSize) * config_.cs; }
    float TileWidth() const { return static_cast<float>(config_.tileSize) * config_.cs; }

private:
    struct Layers;
    bool Rasterize(Layers& layers, const std::vector<int>& triangles);
    bool Partition(Layers& layers);
    std::vector<unsigned char> Pack(const Layers& layers, int tileX, int tileY) const;

    const NavGeometry& geometry_;
    NavBakeSettings settings_;
    rcConfig config_{};
    glm::vec3 worldMin_, worldMax_;
    rcContext context_{false};
};

}  // namespace uf
