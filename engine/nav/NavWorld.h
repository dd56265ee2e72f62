#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/nav/NavMeshData.h"

namespace uf {

// A navmesh ready for queries: Detour's mesh over the baked tiles (which it keeps), one query
// object and the filter every search uses (all walkable polygons, equal costs).
class NavWorld {
public:
    // Null when the tiles do not make a mesh (a damaged cache file that passed its checks).
    static std::unique_ptr<NavWorld> Create(NavMeshData data);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    dtNavMesh* mesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter& filter() const { return filter_; }
    const NavMeshData& data() const { return data_; }
    int tileCount() const { return static_cast<int>(data_.tiles.size()); }

    // The nearest point on the mesh inside the box of `halfExtents` around `position`.
    bool FindNearest(const glm::vec3& position, const glm::vec3& halfExtents, dtPolyRef& ref, glm::vec3& point) const;
    // Polygons from start to end (maxPolys at most); `partial` when the end cannot be reached
    // and the path leads as near as it can, `truncated` when it did not fit.
    bool FindPath(dtPolyRef startRef, const glm::vec3& start, dtPolyRef endRef, const glm::vec3& end,
                  std::vector<dtPolyRef>& polys, bool& partial, bool& truncated) const;
    // The corners of the shortest way through `polys` from start to end, both included.
    std::vector<glm::vec3> Corners(const glm::vec3& start, const glm::vec3& end, const std::vector<dtPolyRef>& polys,
                                   int maxCorners) const;
    glm::vec3 ClosestPointOn(dtPolyRef ref, const glm::vec3& point) const;

    static constexpr int kMaxPathPolys = 256;

private:
    NavWorld() = default;
    NavMeshData data_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
};

}  // namespace uf
