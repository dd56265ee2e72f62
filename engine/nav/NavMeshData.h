#pragma once
#include <DetourNavMesh.h>
#include <cstdint>
#include <string>
#include <vector>

namespace uf {

// A baked navmesh: Detour's grid parameters and one data block per tile, as the builder made
// them or as the cache read them back.
struct NavMeshData {
    dtNavMeshParams params{};
    std::vector<std::vector<unsigned char>> tiles;

    bool empty() const { return tiles.empty(); }

    // The cache file's bytes, stamped with the key of what was baked and a checksum.
    std::vector<unsigned char> Serialize(std::uint64_t key) const;
    // Reads bytes written by Serialize for this key; false (with `out` untouched) for anything
    // else: another key or version, a short or damaged file, tiles that do not add up.
    static bool Deserialize(const std::vector<unsigned char>& bytes, std::uint64_t key, NavMeshData& out);
    // Whether a tile's block is exactly as long as its header says (Detour trusts the header).
    static bool TileIsWhole(const unsigned char* data, std::size_t size);
};

}  // namespace uf
