/*
 * Bakes geometry into Detour tile blocks. Build takes the bounds and the sanitized settings, asks
 * a probe tile builder for the tile and border widths, sorts the triangles into one list per tile
 * and has threads bake the lists. Those lists and the baked blocks share one index, z * tilesX +
 * x, which ties a block to its place in the grid. Key hashes the same sanitized settings, so raw
 * settings that sanitize alike share one cache file.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavHasher.h"
#include "engine/nav/NavTileBuilder.h"

namespace uf {

int NavMeshBuilder::builds_ = 0;

namespace {

// Bumped whenever the baking changes what it makes, so that old cache files no longer match.
constexpr std::uint32_t kBakeVersion = 1;

// The fewest bits that can number `count` things: 1 needs 0 bits, 5 needs 3 and 8 still needs 3.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// The triangles each tile must voxelise: those whose box reaches into the tile or its border.
std::vector<std::vector<int>> TrianglesByTile(const NavGeometry& g, const glm::vec3& min, float tileWidth, float border,
                                              int tilesX, int tilesY) {
    std::vector<std::vector<int>> byTile(static_cast<std::size_t>(tilesX) * tilesY);
    for (int t = 0; t < g.triangleCount(); ++t) {
        const glm::vec3& a = g.vertices[g.indices[3 * t]];
        const glm::vec3& b = g.vertices[g.indices[3 * t + 1]];
        const glm::vec3& c = g.vertices[g.indices[3 * t + 2]];
        // Widening by the border puts a triangle near a seam in the tiles on both sides. With
        // tiles 10 wide and a border of 1, one from x = 10.5 to 12 becomes 9.5 to 13 and goes to
        // tiles 0 and 1.
        const float x0 = std::min({a.x, b.x, c.x}) - min.x - border, x1 = std::max({a.x, b.x, c.x}) - min.x + border;
        const float z0 = std::min({a.z, b.z, c.z}) - min.z - border, z1 = std::max({a.z, b.z, c.z}) - min.z + border;
        // The widened box can reach past the grid at the level's edges, so the range is clamped to
        // tiles that exist.
        const int tx0 = std::max(0, static_cast<int>(std::floor(x0 / tileWidth)));
        const int tx1 = std::min(tilesX - 1, static_cast<int>(std::floor(x1 / tileWidth)));
        const int tz0 = std::max(0, static_cast<int>(std::floor(z0 / tileWidth)));
        const int tz1 = std::min(tilesY - 1, static_cast<int>(std::floor(z1 / tileWidth)));
        for (int z = tz0; z <= tz1; ++z)
            for (int x = tx0; x <= tx1; ++x) byTile[static_cast<std::size_t>(z) * tilesX + x].push_back(t);
    }
    return byTile;
}

// Detour's grid: tiles from the level's corner; 22 bits of each polygon reference name the tile
// and the polygon in it.
dtNavMeshParams GridParams(const glm::vec3& min, float tileWidth, int tiles) {
    dtNavMeshParams p{};
    p.orig[0] = min.x;
    p.orig[1] = min.y;
    p.orig[2] = min.z;
    p.tileWidth = p.tileHeight = tileWidth;
    // The tile count is rounded up to a power of two and the polygons get the remaining bits: 100
    // tiles take 7 bits, so maxTiles is 128 and maxPolys is 1 << 15 = 32768.
    const int tileBits = BitsFor(tiles);
    p.maxTiles = 1 << tileBits;
    p.maxPolys = 1 << (22 - tileBits);
    return p;
}

// Every tile's data, in grid order, baked by up to eight threads taking tiles in turn.
std::vector<std::vector<unsigned char>> BakeTiles(const NavGeometry& geometry, const NavBakeSettings& settings,
                                                  const glm::vec3& min, const glm::vec3& max,
                                                  const std::vector<std::vector<int>>& byTile, int tilesX) {
    // Sized before any thread starts and never resized, so each thread can write its own elements
    // without a lock.
    std::vector<std::vector<unsigned char>> baked(byTile.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // One builder per thread, so that none is shared between them.
        NavTileBuilder builder(geometry, settings, min, max);
        // The atomic counter hands out each index once, and a thread that got quick tiles simply
        // takes more. The index gives back the grid place: with tilesX = 4, tile 6 is x = 2, z =
        // 1.
        for (std::size_t i = next++; i < byTile.size(); i = next++)
            baked[i] = builder.Build(static_cast<int>(i % tilesX), static_cast<int>(i / tilesX), byTile[i]);
    };
    // hardware_concurrency may return 0, hence the floor of 1. The calling thread is one of the
    // workers, so the loop below starts at 1.
    const std::size_t workers =
        std::min<std::size_t>({byTile.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
    std::vector<std::thread> threads;
    // The exception must not leave this function: destroying a vector of threads that are still
    // joinable ends the process.
    try {
        for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: those running and this one share the tiles.
    }
    work();
    // The threads use this function's locals by reference, so all must be joined before it
    // returns.
    for (auto& t : threads) t.join();
    return baked;
}

}  // namespace

int NavMeshBuilder::BuildCount() { return builds_; }

// Anything that changes the baked result has to go into this hash, or an old cache file would be
// taken for the new input.
std::uint64_t NavMeshBuilder::Key(const NavGeometry& geometry, const NavBakeSettings& settings) {
    NavHasher hasher;
    hasher.Value(kBakeVersion);
    hasher.Value(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    settings.Sanitized().HashInto(hasher);
    geometry.HashInto(hasher);
    return hasher.digest();
}

bool NavMeshBuilder::Build(const NavGeometry& geometry, const NavBakeSettings& rawSettings, NavMeshData& out,
                           std::string& error) {
    // Counts calls, including those that fail or find no geometry.
    ++builds_;
    // Emptied first, so that no early return leaves tiles of an earlier bake behind.
    out = NavMeshData{};
    glm::vec3 min, max;
    if (!geometry.Bounds(min, max)) return true;
    // One sum tests all six numbers, since an infinity or NaN in any of them makes the sum
    // infinite or NaN.
    if (!geometry.IsSound() || !std::isfinite(min.x + min.y + min.z + max.x + max.y + max.z)) {
        error =
            "navmesh: the static geometry has corners that are not numbers or triangles without corners; "
            "no navmesh was built";
        return false;
    }
    const NavBakeSettings settings = rawSettings.Sanitized();
    const NavTileBuilder probe(geometry, settings, min, max);
    const float tileWidth = probe.TileWidth();
    // The small addend gives a level that ends exactly on a seam one more tile: 20 m over tiles of
    // 10 m makes 3, so corners at x = 20, which fall in tile 2, have a tile. The counts stay
    // doubles until the limit is checked, because a huge span would not fit an int.
    const double tilesX = std::ceil((max.x - min.x) / tileWidth + 1e-6);
    const double tilesY = std::ceil((max.z - min.z) / tileWidth + 1e-6);
    // At the limit of 1 << 14 tiles, 8 of the 22 bits are left, which is 256 polygons a tile.
    if (tilesX * tilesY > static_cast<double>(1 << kMaxTileBits)) {
        error = "navmesh: the static geometry spans " + std::to_string(static_cast<int>(max.x - min.x)) + " x " +
                std::to_string(static_cast<int>(max.z - min.z)) + " m, more than " + std::to_string(1 << kMaxTileBits) +
                " tiles of " + std::to_string(static_cast<int>(tileWidth)) + " m; no navmesh was built";
        return false;
    }
    const int tx = std::max(1, static_cast<int>(tilesX)), ty = std::max(1, static_cast<int>(tilesY));
    out.params = GridParams(min, tileWidth, tx * ty);
    const auto byTile = TrianglesByTile(geometry, min, tileWidth, probe.BorderWidth(), tx, ty);
    for (auto& tile : BakeTiles(geometry, settings, min, max, byTile, tx))
        if (!tile.empty()) {
            const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.data());
            if (header->polyCount > out.params.maxPolys) continue;  // its references would not fit
            out.tiles.push_back(std::move(tile));
        }
    return true;
}

}  // namespace uf
