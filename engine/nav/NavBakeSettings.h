#pragma once

namespace uf {

class NavHasher;

// How a navmesh is baked. The defaults suit a human-sized agent (0.5 m radius, 2 m tall) on a
// phone-sized level: a cell of a third of the radius keeps the walls' clearance exact, tiles of
// 32 m keep each piece of work small.
struct NavBakeSettings {
    float agentRadius = 0.5f;           // clearance kept from walls and ledges (m)
    float agentHeight = 2.0f;           // headroom an agent needs (m)
    float agentMaxClimb = 0.4f;         // highest step walked up (m)
    float agentMaxSlope = 45.0f;        // steepest walkable slope (degrees)
    float cellSize = 0.5f / 3.0f;       // horizontal voxel size (m)
    float cellHeight = 0.05f;           // vertical voxel size (m)
    int tileSize = 192;                 // cells along a tile's side
    float minRegionArea = 2.0f;         // islands smaller than this are dropped (m²)
    float mergeRegionArea = 12.0f;      // regions smaller than this merge into neighbours (m²)
    float maxEdgeLength = 12.0f;        // longest polygon edge along a wall (m)
    float maxEdgeError = 1.3f;          // how far a polygon edge may stray from the wall (cells)
    float detailSampleDistance = 0.5f;  // spacing of the height samples (m)
    float detailMaxError = 0.05f;       // height error allowed in the detail mesh (m)

    // Values that cannot bake (non-positive sizes, a slope outside 0..90) replaced by the
    // defaults, so a bad setting never reaches the builder.
    NavBakeSettings Sanitized() const;
    void HashInto(NavHasher& hasher) const;
};

}  // namespace uf
