/*
 * Maps each key to one file and moves whole navmeshes between disk and memory, leaving file access
 * to CacheFiles and the format to NavMeshData; an empty directory makes both directions fail at
 * once.
 */
#include "engine/nav/NavMeshCache.h"

#include "engine/base/CacheFiles.h"
#include "engine/nav/NavHasher.h"

namespace uf {

namespace {
constexpr std::uintmax_t kLargestFile = 256u << 20;  // far beyond any level; refuses junk
}  // namespace

std::string NavMeshCache::DefaultDirectory() { return CacheFiles::DirectoryFor("navmesh"); }

std::string NavMeshCache::PathFor(std::uint64_t key) const { return directory_ + "/" + NavHasher::Hex(key) + ".bin"; }

bool NavMeshCache::Load(std::uint64_t key, NavMeshData& out) const {
    if (directory_.empty()) return false;
    std::vector<unsigned char> bytes;
    if (!CacheFiles::Read(PathFor(key), kLargestFile, bytes)) return false;
    // The key is also checked inside the file, so a renamed file is a miss.
    return NavMeshData::Deserialize(bytes, key, out);
}

bool NavMeshCache::Store(std::uint64_t key, const NavMeshData& data) const {
    if (directory_.empty()) return false;
    return CacheFiles::Write(PathFor(key), data.Serialize(key));
}

}  // namespace uf
