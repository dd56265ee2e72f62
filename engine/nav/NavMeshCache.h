#pragma once
#include <cstdint>
#include <string>

#include "engine/nav/NavMeshData.h"

namespace uf {

// Baked navmeshes kept between runs, one file per key: <dir>/<key as hex>.bin. The cache only
// saves time: a missing, unreadable or unwritable directory and a damaged file are simply
// misses (nothing is logged, so that a run's log does not depend on the cache).
class NavMeshCache {
public:
    // $XDG_CACHE_HOME/undeadfront/navmesh, else ~/.cache/undeadfront/navmesh; empty (no cache)
    // when neither variable is set to an absolute path.
    static std::string DefaultDirectory();

    explicit NavMeshCache(std::string directory) : directory_(std::move(directory)) {}

    std::string PathFor(std::uint64_t key) const;
    // False on a miss: no file, another key, or a file that does not read back whole.
    bool Load(std::uint64_t key, NavMeshData& out) const;
    // Writes a new file beside the old one and renames it over, so that a reader never sees half
    // a file. False when it could not be written.
    bool Store(std::uint64_t key, const NavMeshData& data) const;

private:
    std::string directory_;
};

}  // namespace uf
