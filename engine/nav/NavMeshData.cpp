/*
 * Packs a navmesh into one block of bytes and unpacks it again. The block holds the magic, format,
 * key, grid parameters and tile count, then each tile as a length and its bytes, and last a
 * checksum of everything before it. Deserialize tests the checksum first, then reads in the same
 * order into a local that reaches `out` only once all has passed. A change to the order or the
 * types on one side needs the same change on the other and a new kFormat.
 */
#include "engine/nav/NavMeshData.h"

#include <cmath>
#include <cstring>

#include "engine/nav/NavHasher.h"

namespace uf {

namespace {

constexpr char kMagic[8] = {'U', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kFormat = 1;

// Appends values as they lie in memory, with the machine's byte order and padding, so Value suits
// only trivially copyable types.
class Writer {
public:
    std::vector<unsigned char> bytes;
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    template <class T>
    void Value(const T& value) {
        Raw(&value, sizeof value);
    }
};

// Reads forward up to `end`, which leaves out the checksum. It keeps a reference, so the bytes
// must outlive it.
class Reader {
public:
    Reader(const std::vector<unsigned char>& bytes, std::size_t end) : bytes_(bytes), end_(end) {}
    bool Raw(void* out, std::size_t size) {
        // Compared with what is left, since at_ + size could wrap around; at_ never passes end_,
        // so the subtraction cannot.
        if (size > end_ - at_) return false;
        std::memcpy(out, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    template <class T>
    bool Value(T& out) {
        return Raw(&out, sizeof out);
    }
    std::size_t left() const { return end_ - at_; }

private:
    const std::vector<unsigned char>& bytes_;
    std::size_t end_;
    std::size_t at_ = 0;
};

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    NavHasher hasher;
    hasher.Bytes(data, size);
    return hasher.digest();
}

// Detour sizes its tile table and references from these: keep them inside what the builder makes.
bool ParamsAreSane(const dtNavMeshParams& p) {
    const bool finite = std::isfinite(p.orig[0]) && std::isfinite(p.orig[1]) && std::isfinite(p.orig[2]);
    // The builder's two limits multiply to exactly 1 << 22, for example 128 * 32768. The product
    // is taken as long long because the single limits alone would allow 1 << 36.
    return finite && p.tileWidth > 0.0f && p.tileHeight > 0.0f && std::isfinite(p.tileWidth) &&
           std::isfinite(p.tileHeight) && p.maxTiles >= 1 && p.maxTiles <= (1 << 14) && p.maxPolys >= 1 &&
           p.maxPolys <= (1 << 22) && static_cast<long long>(p.maxTiles) * p.maxPolys <= (1ll << 22);
}

// Rounds up to a multiple of 4, as Detour pads each section of a tile: 5 becomes 8, and 8 stays 8.
int Align4(std::size_t size) { return static_cast<int>((size + 3) & ~std::size_t{3}); }

}  // namespace

std::vector<unsigned char> NavMeshData::Serialize(std::uint64_t key) const {
    Writer w;
    w.Raw(kMagic, sizeof kMagic);
    w.Value(kFormat);
    w.Value(key);
    w.Value(params);
    w.Value(static_cast<std::uint32_t>(tiles.size()));
    for (const auto& tile : tiles) {
        w.Value(static_cast<std::uint32_t>(tile.size()));
        w.Raw(tile.data(), tile.size());
    }
    // The checksum is worked out before its own bytes are appended, so it covers only what
    // precedes it.
    w.Value(Checksum(w.bytes.data(), w.bytes.size()));
    // A member of a local is not moved on return by itself; without std::move the whole block
    // would be copied.
    return std::move(w.bytes);
}

bool NavMeshData::Deserialize(const std::vector<unsigned char>& bytes, std::uint64_t key, NavMeshData& out) {
    std::uint64_t stored = 0;
    if (bytes.size() < sizeof stored) return false;
    const std::size_t body = bytes.size() - sizeof stored;
    std::memcpy(&stored, bytes.data() + body, sizeof stored);
    if (stored != Checksum(bytes.data(), body)) return false;

    Reader r(bytes, body);
    char magic[sizeof kMagic];
    std::uint32_t format = 0, tileCount = 0;
    std::uint64_t storedKey = 0;
    NavMeshData data;
    if (!r.Raw(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return false;
    if (!r.Value(format) || format != kFormat || !r.Value(storedKey) || storedKey != key) return false;
    if (!r.Value(data.params) || !r.Value(tileCount) || !ParamsAreSane(data.params)) return false;
    // Each tile needs at least its 4 length bytes, so 100 bytes left allow 25 tiles at most.
    // Testing this before the resize keeps a wrong count from claiming a huge amount of memory.
    if (tileCount > r.left() / sizeof(std::uint32_t)) return false;
    data.tiles.resize(tileCount);
    for (auto& tile : data.tiles) {
        std::uint32_t size = 0;
        if (!r.Value(size) || size > r.left()) return false;
        tile.resize(size);
        if (!r.Raw(tile.data(), size) || !TileIsWhole(tile.data(), size)) return false;
    }
    // Bytes left after the last tile mean the count and the content disagree.
    if (r.left() != 0) return false;
    out = std::move(data);
    return true;
}

bool NavMeshData::TileIsWhole(const unsigned char* data, std::size_t size) {
    if (size < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    // Copied out instead of cast, so the block needs no particular alignment.
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    // A negative count would become an enormous size in the cast to size_t below.
    for (int count : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                      h.bvNodeCount, h.offMeshConCount})
        if (count < 0 || count > (1 << 24)) return false;
    const auto n = [](int count) { return static_cast<std::size_t>(count); };
    // One term for each section of a Detour tile, each padded on its own; a detail triangle takes
    // 4 bytes.
    const std::size_t expected = Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * n(h.vertCount)) +
                                 Align4(sizeof(dtPoly) * n(h.polyCount)) + Align4(sizeof(dtLink) * n(h.maxLinkCount)) +
                                 Align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) +
                                 Align4(sizeof(float) * 3 * n(h.detailVertCount)) + Align4(4 * n(h.detailTriCount)) +
                                 Align4(sizeof(dtBVNode) * n(h.bvNodeCount)) +
                                 Align4(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
    return expected == size;
}

}  // namespace uf
