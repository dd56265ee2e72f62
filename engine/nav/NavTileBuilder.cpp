/*
 * Turns the triangles near one navmesh tile into the byte block Detour loads. Build places the
 * tile's grid, then passes one Layers object through Rasterize, Partition and Pack; each stage
 * reads what the one before left in it, so the order is fixed. The constructor prepares config_ in
 * cell units, and Build copies it and adds the tile's bounds. When a stage fails or nothing
 * walkable is left, the result is an empty vector and the layers free themselves.
 */
#include "engine/nav/NavTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/nav/NavGeometry.h"

namespace uf {

namespace {

// Whole cells of a length, without float noise turning 2.0 / 0.1 into 21 cells.
int CellsUp(float length, float cell) { return static_cast<int>(std::ceil(length / cell - 1e-3f)); }
int CellsDown(float length, float cell) { return static_cast<int>(std::floor(length / cell + 1e-3f)); }

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

constexpr unsigned short kWalkFlag = 1;

}  // namespace

// Working data of one bake. Recast's allocators can return null, so Rasterize checks solid and
// Partition the other four before use.
struct NavTileBuilder::Layers {
    rcConfig config{};
    Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact{rcAllocCompactHeightfield()};
    Owned<rcContourSet, rcFreeContourSet> contours{rcAllocContourSet()};
    Owned<rcPolyMesh, rcFreePolyMesh> polys{rcAllocPolyMesh()};
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail{rcAllocPolyMeshDetail()};
};

// Converts lengths to whole cells, rounding against the agent: height and radius go up, climb goes
// down. With cells of 0.25 both ways, a height of 1.8 gives 8 cells, a radius of 0.6 gives 3 and a
// climb of 0.4 gives 1. The geometry is kept by reference and must outlive the builder.
NavTileBuilder::NavTileBuilder(const NavGeometry& geometry, const NavBakeSettings& settings, const glm::vec3& worldMin,
                               const glm::vec3& worldMax)
    : geometry_(geometry), settings_(settings), worldMin_(worldMin), worldMax_(worldMax) {
    rcConfig& c = config_;
    c.cs = settings.cellSize;
    c.ch = settings.cellHeight;
    c.walkableSlopeAngle = settings.agentMaxSlope;
    c.walkableHeight = CellsUp(settings.agentHeight, c.ch);
    c.walkableClimb = CellsDown(settings.agentMaxClimb, c.ch);
    c.walkableRadius = CellsUp(settings.agentRadius, c.cs);
    c.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / c.cs);
    c.maxSimplificationError = settings.maxEdgeError;
    c.minRegionArea = static_cast<int>(settings.minRegionArea / (c.cs * c.cs));
    c.mergeRegionArea = static_cast<int>(settings.mergeRegionArea / (c.cs * c.cs));
    c.maxVertsPerPoly = 6;
    c.tileSize = settings.tileSize;
    // A radius of 3 cells gives a border of 6, so a 64-cell tile is baked on a 76-cell grid.
    c.borderSize = c.walkableRadius + 3;  // neighbours' walls must be seen to carve clearance
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.width;
    c.detailSampleDist = settings.detailSampleDistance;
    c.detailSampleMaxError = settings.detailMaxError;
}

std::vector<unsigned char> NavTileBuilder::Build(int tileX, int tileY, const std::vector<int>& triangles) {
    if (triangles.empty()) return {};
    Layers layers;
    rcConfig& c = layers.config;
    c = config_;
    const float width = TileWidth();
    // The box reaches one border beyond the tile on all four sides, matching the c.width cells of
    // the grid. For the height, take cells of 0.2 and a world that starts at 0: the grid begins at
    // -0.198, a floor at 0 lies 0.99 of a cell up, rounds to one cell and comes out at 0.002.
    c.bmin[0] = worldMin_.x + tileX * width - BorderWidth();
    // Voxels round surfaces up to their top; with the grid just below the world's multiples of
    // the cell height, floors at such heights come out exact instead of a whole cell too high.
    c.bmin[1] = (std::floor(worldMin_.y / c.ch) - 0.99f) * c.ch;
    c.bmin[2] = worldMin_.z + tileY * width - BorderWidth();
    c.bmax[0] = worldMin_.x + (tileX + 1) * width + BorderWidth();
    c.bmax[1] = worldMax_.y;
    c.bmax[2] = worldMin_.z + (tileY + 1) * width + BorderWidth();
    if (!Rasterize(layers, triangles) || !Partition(layers)) return {};
    return Pack(layers, tileX, tileY);
}

bool NavTileBuilder::Rasterize(Layers& layers, const std::vector<int>& triangles) {
    const rcConfig& c = layers.config;
    if (!layers.solid || !rcCreateHeightfield(&context_, *layers.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return false;
    std::vector<int> tris;
    tris.reserve(triangles.size() * 3);
    for (int t : triangles) tris.insert(tris.end(), &geometry_.indices[3 * t], &geometry_.indices[3 * t] + 3);
    const float* verts = &geometry_.vertices[0].x;
    const int vertCount = static_cast<int>(geometry_.vertices.size());
    const int triCount = static_cast<int>(triangles.size());
    // Areas start as unwalkable, Recast raises the ones flat enough, and the loop below takes back
    // those the geometry marks unwalkable. These are still rasterised, so they stand as obstacles.
    std::vector<unsigned char> areas(triangles.size(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context_, c.walkableSlopeAngle, verts, vertCount, tris.data(), triCount, areas.data());
    for (int i = 0; i < triCount; ++i)
        if (!geometry_.walkable[triangles[i]]) areas[i] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&context_, verts, vertCount, tris.data(), areas.data(), triCount, *layers.solid,
                              c.walkableClimb))
        return false;
    // Steps up to the climb height are walkable; ledges and low ceilings are not.
    rcFilterLowHangingWalkableObstacles(&context_, c.walkableClimb, *layers.solid);
    // Runs after the low-obstacle filter, which could otherwise make spans walkable again that
    // this one has ruled out.
    rcFilterLedgeSpans(&context_, c.walkableHeight, c.walkableClimb, *layers.solid);
    rcFilterWalkableLowHeightSpans(&context_, c.walkableHeight, *layers.solid);
    return true;
}

bool NavTileBuilder::Partition(Layers& layers) {
    const rcConfig& c = layers.config;
    if (!layers.compact || !layers.contours || !layers.polys || !layers.detail) return false;
    if (!rcBuildCompactHeightfield(&context_, c.walkableHeight, c.walkableClimb, *layers.solid, *layers.compact))
        return false;
    layers.solid.reset();
    // Shrinks the floor by the agent's radius before regions form, so a path for a single point on
    // the polygons keeps the whole agent off the walls.
    if (!rcErodeWalkableArea(&context_, c.walkableRadius, *layers.compact)) return false;
    if (!rcBuildDistanceField(&context_, *layers.compact)) return false;
    if (!rcBuildRegions(&context_, *layers.compact, c.borderSize, c.minRegionArea, c.mergeRegionArea)) return false;
    if (!rcBuildContours(&context_, *layers.compact, c.maxSimplificationError, c.maxEdgeLen, *layers.contours))
        return false;
    if (layers.contours->nconts == 0) return false;
    if (!rcBuildPolyMesh(&context_, *layers.contours, c.maxVertsPerPoly, *layers.polys)) return false;
    if (!rcBuildPolyMeshDetail(&context_, *layers.polys, *layers.compact, c.detailSampleDist, c.detailSampleMaxError,
                               *layers.detail))
        return false;
    // Detour indexes a tile's vertices with 16 bits and refuses 0xffff or more, so such a mesh
    // counts as a failed bake.
    return layers.polys->nverts > 0 && layers.polys->nverts < 0xffff;
}

// Edits the polygon and detail meshes in place despite the const Layers, since the pointers in it
// lead to non-const objects. Call it once per bake: a second pass would lower the detail heights
// by another cell.
std::vector<unsigned char> NavTileBuilder::Pack(const Layers& layers, int tileX, int tileY) const {
    rcPolyMesh& pm = *layers.polys;
    rcPolyMeshDetail& dm = *layers.detail;
    for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    // Recast lifts the detail vertices a cell above the polygons' own; Detour mixes both, so
    // heights inside a polygon would float a cell above its corners.
    for (int i = 0; i < dm.nverts; ++i) dm.verts[3 * i + 1] -= layers.config.ch;

    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof p);
    p.verts = pm.verts;
    p.vertCount = pm.nverts;
    p.polys = pm.polys;
    p.polyAreas = pm.areas;
    p.polyFlags = pm.flags;
    p.polyCount = pm.npolys;
    p.nvp = pm.nvp;
    p.detailMeshes = dm.meshes;
    p.detailVerts = dm.verts;
    p.detailVertsCount = dm.nverts;
    p.detailTris = dm.tris;
    p.detailTriCount = dm.ntris;
    p.walkableHeight = settings_.agentHeight;
    p.walkableRadius = settings_.agentRadius;
    p.walkableClimb = settings_.agentMaxClimb;
    p.tileX = tileX;
    p.tileY = tileY;
    rcVcopy(p.bmin, pm.bmin);
    rcVcopy(p.bmax, pm.bmax);
    p.cs = layers.config.cs;
    p.ch = layers.config.ch;
    p.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // Detour allocates the block with its own allocator, so it is copied into the vector and
    // released through dtFree.
    if (!dtCreateNavMeshData(&p, &data, &size)) return {};
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    return tile;
}

}  // namespace uf
