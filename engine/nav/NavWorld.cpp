/*
 * Holds a baked navmesh in memory and answers point and path queries on it through Detour. Create
 * moves the baked data in, checks and adds each tile, then ties the query object to the mesh. The
 * results chain: FindNearest gives the polygons FindPath starts and ends on, and Corners turns its
 * polygon list into points. FindPath writes to the query's node pool despite being const, so two
 * threads must not search one world at once.
 */
#include "engine/nav/NavWorld.h"

namespace uf {

namespace {
constexpr int kQueryNodes = 4096;
}  // namespace

std::unique_ptr<NavWorld> NavWorld::Create(NavMeshData data) {
    std::unique_ptr<NavWorld> world(new NavWorld());
    world->data_ = std::move(data);
    world->mesh_ = dtAllocNavMesh();
    world->query_ = dtAllocNavMeshQuery();
    if (!world->mesh_ || !world->query_ || dtStatusFailed(world->mesh_->init(&world->data_.params))) return nullptr;
    for (auto& tile : world->data_.tiles) {
        // The mesh reads the blocks in place; this world owns them.
        if (!NavMeshData::TileIsWhole(tile.data(), tile.size())) return nullptr;
        // Flags of 0 leave the block's ownership here; with DT_TILE_FREE_DATA the mesh would free
        // memory the tile container owns.
        if (dtStatusFailed(world->mesh_->addTile(tile.data(), static_cast<int>(tile.size()), 0, 0, nullptr)))
            return nullptr;
    }
    if (dtStatusFailed(world->query_->init(world->mesh_, kQueryNodes))) return nullptr;
    return world;
}

NavWorld::~NavWorld() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);  // before the tile blocks it points into go
}

bool NavWorld::FindNearest(const glm::vec3& position, const glm::vec3& halfExtents, dtPolyRef& ref,
                           glm::vec3& point) const {
    ref = 0;
    float nearest[3];
    // Detour reports success even when the box holds no polygon, so a zero ref marks the miss;
    // point then stays as it was.
    if (dtStatusFailed(query_->findNearestPoly(&position.x, &halfExtents.x, &filter_, &ref, nearest)) || !ref)
        return false;
    point = {nearest[0], nearest[1], nearest[2]};
    return true;
}

bool NavWorld::FindPath(dtPolyRef startRef, const glm::vec3& start, dtPolyRef endRef, const glm::vec3& end,
                        std::vector<dtPolyRef>& polys, bool& partial, bool& truncated) const {
    polys.resize(kMaxPathPolys);
    int count = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, polys.data(), &count, kMaxPathPolys);
    polys.resize(dtStatusFailed(status) ? 0 : static_cast<std::size_t>(count));
    truncated = (status & DT_BUFFER_TOO_SMALL) != 0;
    // A route of 300 polygons keeps its first 256 and counts as truncated, not partial, although
    // its last polygon isn't endRef either.
    partial = !polys.empty() && polys.back() != endRef && !truncated;
    return !polys.empty();
}

std::vector<glm::vec3> NavWorld::Corners(const glm::vec3& start, const glm::vec3& end,
                                         const std::vector<dtPolyRef>& polys, int maxCorners) const {
    std::vector<float> points(static_cast<std::size_t>(maxCorners) * 3);
    int count = 0;
    // The status can be ignored because count stays 0 on failure, which gives an empty list.
    query_->findStraightPath(&start.x, &end.x, polys.data(), static_cast<int>(polys.size()), points.data(), nullptr,
                             nullptr, &count, maxCorners);
    std::vector<glm::vec3> corners;
    for (int i = 0; i < count; ++i) corners.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    return corners;
}

glm::vec3 NavWorld::ClosestPointOn(dtPolyRef ref, const glm::vec3& point) const {
    // Starts as the point itself, which is what comes back when ref is not valid.
    float closest[3] = {point.x, point.y, point.z};
    query_->closestPointOnPoly(ref, &point.x, closest, nullptr);
    return {closest[0], closest[1], closest[2]};
}

}  // namespace uf
