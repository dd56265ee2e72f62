/*
 * Checks that a baked navmesh is stored on disk, loaded instead of baked again, and thrown away
 * when its file is bad. A build leaves its key and the flags fromCache and stored in lastBuild;
 * the key leads to the cache file, which the tests read, damage and write back before building
 * again. Whether a bake really ran shows in the difference of the builder's count, and the length
 * of a path round the wall shows whether the mesh is the right one. The serialized form is also
 * tested directly, without the system. The last test covers where the cache is placed, which
 * depends on environment variables.
 */
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/nav/NavHasher.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "tests/engine/nav/NavTestSupport.h"

namespace uf {
namespace {

// Binary mode keeps each byte as it is. A file that cannot be opened gives an empty vector,
// because the iterator of a failed stream equals the end iterator at once.
std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating keeps the tail of a longer old file from surviving behind the new bytes. The stream
// is flushed and closed when it goes out of scope, so the next build reads the finished file.
void WriteAll(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class NavCache : public NavTest {
protected:
    // Follows the key of the latest build, so it needs a build first and names another file once a
    // different level or other settings are built.
    std::string CacheFile() const { return NavMeshCache(cacheDir).PathFor(system->lastBuild().key); }
    // The length of the way round the wall serves as a fingerprint of the mesh in use. It checks
    // with EXPECT because ASSERT can only be used in a function returning void.
    float WayAround() {
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
        float total = 0.0f;
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            total += glm::length(path.corners[i] - path.corners[i - 1]);
        return total;
    }
};

TEST_F(NavCache, ASecondBuildOfTheSameLevelLoadsTheCachedBake) {
    // The count is static and goes on through all tests in the process, so only differences from
    // here mean anything.
    const int before = NavMeshBuilder::BuildCount();
    system->Build(WallLevel());
    EXPECT_EQ(NavMeshBuilder::BuildCount(), before + 1);
    EXPECT_FALSE(system->lastBuild().fromCache);
    EXPECT_TRUE(system->lastBuild().stored);
    EXPECT_TRUE(std::filesystem::exists(CacheFile()));
    const float baked = WayAround();

    system->Build(WallLevel());
    EXPECT_EQ(NavMeshBuilder::BuildCount(), before + 1);
    EXPECT_TRUE(system->lastBuild().fromCache);
    EXPECT_FLOAT_EQ(WayAround(), baked);

    system->settings.agentRadius = 0.8f;  // other settings: another bake
    system->Build(WallLevel());
    EXPECT_EQ(NavMeshBuilder::BuildCount(), before + 2);
    EXPECT_FALSE(system->lastBuild().fromCache);
    EXPECT_TRUE(Debug::Entries().empty());
}

// Ways a cache file goes bad; each must be baked again, replaced, and read back next time.
struct Damage {
    const char* name;
    // A plain function pointer is enough, since the lambdas given below capture nothing.
    void (*apply)(std::vector<char>& bytes);
};

class NavCacheDamage : public NavCache, public ::testing::WithParamInterface<Damage> {};

TEST_P(NavCacheDamage, IsRebakedAndReplaced) {
    system->Build(WallLevel());
    const float baked = WayAround();
    std::vector<char> bytes = ReadAll(CacheFile());
    GetParam().apply(bytes);
    // The level and settings stay the same, and so does the key: the next build looks for its bake
    // in exactly this damaged file.
    WriteAll(CacheFile(), bytes);

    const int before = NavMeshBuilder::BuildCount();
    system->Build(WallLevel());
    EXPECT_EQ(NavMeshBuilder::BuildCount(), before + 1);
    EXPECT_FALSE(system->lastBuild().fromCache);
    EXPECT_TRUE(system->lastBuild().stored);
    EXPECT_FLOAT_EQ(WayAround(), baked);
    // A third build, because `stored` alone does not show that the replacement can be read back.
    system->Build(WallLevel());
    EXPECT_TRUE(system->lastBuild().fromCache);
    EXPECT_TRUE(Debug::Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(File, NavCacheDamage,
                         ::testing::Values(Damage{"Empty", [](std::vector<char>& b) { b.clear(); }},
                                           Damage{"CutShort", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
                                           Damage{"OneByteFlipped",
                                                  [](std::vector<char>& b) { b[b.size() / 2] ^= 0x10; }},
                                           Damage{"Garbage", [](std::vector<char>& b) { b.assign(b.size(), 'x'); }},
                                           Damage{"TrailingBytes",
                                                  [](std::vector<char>& b) {
                                                      // The file's own bytes stay whole in front of these
                                                      // three, so here it is the length that gives the
                                                      // damage away.
                                                      b.insert(b.end(), {1, 2, 3});
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavCache, AnotherLevelsBakeUnderThisName) {
    NavGeometry other;
    AddFloor(other, 12.0f);
    system->Build(other);
    // CacheFile() names the small level's file here; after the next build the same call names the
    // wall level's file.
    const std::vector<char> foreign = ReadAll(CacheFile());
    system->Build(WallLevel());
    WriteAll(CacheFile(), foreign);  // whole and checksummed, but baked from something else
    const int before = NavMeshBuilder::BuildCount();
    system->Build(WallLevel());
    EXPECT_EQ(NavMeshBuilder::BuildCount(), before + 1);
    // The other level has no wall, and on it the way would be a straight 10 m. Only a mesh baked
    // from the wall level gives more than 12.
    EXPECT_GT(WayAround(), 12.0f);  // the wall is there
}

// Re-stamps a file's checksum, as a file written with bad contents by a faulty program would be.
void Restamp(std::vector<unsigned char>& bytes) {
    // The checksum is the last 8 bytes and covers everything before them. The buffer has to hold
    // at least 8 bytes, or the unsigned size would wrap around.
    NavHasher hasher;
    hasher.Bytes(bytes.data(), bytes.size() - 8);
    const std::uint64_t sum = hasher.digest();
    std::memcpy(bytes.data() + bytes.size() - 8, &sum, 8);
}

TEST_F(NavCache, TilesWhoseHeaderDisagreesWithTheirSizeAreRefused) {
    NavMeshData data;
    std::string error;
    ASSERT_TRUE(NavMeshBuilder::Build(WallLevel(), NavBakeSettings{}, data, error));
    // The key is written into the data, and reading asks for the key it expects: 42 comes back
    // whole, 43 is refused although the bytes are the same.
    std::vector<unsigned char> bytes = data.Serialize(42);
    NavMeshData back;
    ASSERT_TRUE(NavMeshData::Deserialize(bytes, 42, back));
    EXPECT_EQ(back.tiles, data.tiles);
    EXPECT_FALSE(NavMeshData::Deserialize(bytes, 43, back));

    // The first tile's header starts after magic, format, key, grid and two counts.
    const std::size_t header = 8 + 4 + 8 + sizeof(dtNavMeshParams) + 4 + 4;
    dtMeshHeader h;
    // Copied out and back instead of cast in place, because nothing guarantees that this offset is
    // aligned for the struct.
    std::memcpy(&h, bytes.data() + header, sizeof h);
    h.polyCount += 1000;  // Detour would read far past the block
    std::memcpy(bytes.data() + header, &h, sizeof h);
    // With the old checksum the data would be refused for that alone, and the check of the header
    // against the tile's size would go untested.
    Restamp(bytes);
    EXPECT_FALSE(NavMeshData::Deserialize(bytes, 42, back));
}

TEST_F(NavCache, AnUnwritableCacheOnlyCostsTime) {
    // SetUp has removed the cache directory and perhaps nothing has made its parent yet, without
    // which the file below could not be written.
    std::filesystem::create_directories(std::filesystem::path(cacheDir).parent_path());
    WriteAll(cacheDir, {'n', 'o', 't', ' ', 'a', ' ', 'd', 'i', 'r'});  // a file where the directory should be
    const int before = NavMeshBuilder::BuildCount();
    // The second round has to bake again as well, since the first could not leave anything behind.
    for (int i = 0; i < 2; ++i) {
        system->Build(WallLevel());
        EXPECT_FALSE(system->lastBuild().stored);
        EXPECT_FALSE(system->lastBuild().fromCache);
        EXPECT_GT(system->lastBuild().tiles, 0);
    }
    EXPECT_EQ(NavMeshBuilder::BuildCount(), before + 2);
    EXPECT_TRUE(Debug::Entries().empty());
    std::filesystem::remove(cacheDir);

    system->SetCacheDirectory("");  // no cache at all
    system->Build(WallLevel());
    EXPECT_FALSE(system->lastBuild().stored);
    EXPECT_GT(system->lastBuild().tiles, 0);
}

// The environment of the cache's place, restored afterwards.
class CacheHome : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_CACHE_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // Unset and set to an empty string are kept apart, so that TearDown can restore
            // either. The value is copied, as a later setenv may invalidate the pointer from
            // getenv.
            saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    // Runs even after a failed assertion, so the changed variables do not leak into later tests.
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// Takes the sources away one after the other, so the order of the steps matters: HOME is consulted
// only once the XDG variable is unusable or gone.
TEST_F(CacheHome, FollowsTheXdgCacheDirectoryThenHome) {
    setenv("XDG_CACHE_HOME", "/tmp/xdg", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(NavMeshCache::DefaultDirectory(), "/tmp/xdg/undeadfront/navmesh");
    setenv("XDG_CACHE_HOME", "relative/path", 1);  // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(NavMeshCache::DefaultDirectory(), "/home/player/.cache/undeadfront/navmesh");
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(NavMeshCache::DefaultDirectory(), "/home/player/.cache/undeadfront/navmesh");
    unsetenv("HOME");
    EXPECT_EQ(NavMeshCache::DefaultDirectory(), "");
}

}  // namespace
}  // namespace uf
