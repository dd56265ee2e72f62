/*
 * Checks that a synthesised sound is stored on disk and read back bit for bit rather than made
 * again. The recipe counts its own runs, so a test tells a cache hit from a fresh generation by
 * recipeRuns. Stamp and folder are static settings of SynthClips; the fixture points them at a
 * private temporary folder before each test and restores them afterwards. A new SynthClips object
 * stands for a later program run, because it holds no clips in memory yet.
 */
#include "engine/audio/SynthClipCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/SynthClips.h"

namespace uf {
namespace {

int recipeRuns = 0;

// A stereo recipe with every kind of value a float can carry through the file.
SynthBuffer Counted() {
    ++recipeRuns;
    SynthBuffer buffer(0.01, 2);
    for (std::int64_t i = 0; i < buffer.Frames(); ++i) {
        buffer.Add(0, i, float(i) / 480.0f - 0.5f);
        // Channel 1 cycles through 0, 1e-38 ... 6e-38. The value 1e-38 lies below the smallest
        // normal float (about 1.18e-38), so a file format that flushed such values to zero would
        // fail the bitwise comparison.
        buffer.Add(1, i, 1e-38f * float(i % 7));
    }
    return buffer;
}

// Runs during static initialisation, before the tests start; SetUp asserts the result, so a
// refused registration fails there and not as a puzzling null clip.
const bool registered = SynthClips::Register("cache_test_tone", Counted);

// Compares bits, not values, so 0 and -0 count as different. The sizes are compared first, which
// keeps memcmp inside both buffers.
bool SameSamples(const AudioClip& a, const AudioClip& b) {
    return a.Channels() == b.Channels() && a.SampleRate() == b.SampleRate() &&
           a.Samples().size() == b.Samples().size() &&
           std::memcmp(a.Samples().data(), b.Samples().data(), a.Samples().size_bytes()) == 0;
}

class SynthClipCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registered);
        savedStamp = SynthClips::RecipeStamp();
        savedDirectory = SynthClips::CacheDirectory();
        // The process id keeps test programs running at the same time out of each other's folder.
        // The folder is only cleared here, not created, so tests can take its existence as proof
        // that something was stored.
        dir = std::filesystem::temp_directory_path() / ("uf-synth-cache-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        // Must not be zero, since a zero stamp turns storing off.
        SynthClips::SetRecipeStamp(0x1234);
        SynthClips::SetCacheDirectory(dir.string());
        recipeRuns = 0;
    }
    void TearDown() override {
        SynthClips::SetRecipeStamp(savedStamp);
        SynthClips::SetCacheDirectory(savedDirectory);
        std::filesystem::remove_all(dir);
    }
    // The key depends on the stamp set at the moment of the call, so the same call gives another
    // path after SetRecipeStamp.
    std::filesystem::path CacheFile() const {
        return SynthClipCache(dir.string()).PathFor(SynthClips::CacheKey("cache_test_tone"));
    }

    std::uint64_t savedStamp = 0;
    std::string savedDirectory;
    std::filesystem::path dir;
};

TEST_F(SynthClipCacheTest, ALaterRunTakesTheSoundFromTheCacheBitForBit) {
    auto made = SynthClips().Get("cache_test_tone");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(recipeRuns, 1);
    EXPECT_TRUE(std::filesystem::exists(CacheFile()));
    auto cached = SynthClips().Get("cache_test_tone");  // a new library: as in the next run
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(recipeRuns, 1);
    EXPECT_TRUE(SameSamples(*cached, *made));
    EXPECT_EQ(cached->Name(), "cache_test_tone");
}

TEST_F(SynthClipCacheTest, AnotherStampIsAnotherFile) {
    SynthClips().Get("cache_test_tone");
    // Taken before the stamp changes, because CacheFile would afterwards name the second file.
    const auto first = CacheFile();
    SynthClips::SetRecipeStamp(0x5678);  // the recipes' code changed
    SynthClips().Get("cache_test_tone");
    EXPECT_EQ(recipeRuns, 2);
    EXPECT_NE(CacheFile(), first);
}

TEST_F(SynthClipCacheTest, ADamagedFileOnlyCostsTime) {
    const auto fresh = SynthClips::Generate("cache_test_tone");
    // The two single-bit edits leave the length as it was, so checking the size alone would not
    // catch them.
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> damage{
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"a sample changed", [](std::string& b) { b[40] ^= 0x10; }},
        {"another key inside", [](std::string& b) { b[8] ^= 0x01; }},
        {"not a clip", [](std::string& b) { b = "RIFF....WAVEfmt "; }},
    };
    for (const auto& [what, harm] : damage) {
        // Puts a whole file in place before it is harmed: the first round makes it, later rounds
        // find the one repaired by the round before.
        SynthClips().Get("cache_test_tone");
        std::string bytes;
        {
            std::ifstream in(CacheFile(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        harm(bytes);
        // The temporary stream closes at the end of this statement, so the damaged bytes are on
        // disk before the next Get.
        std::ofstream(CacheFile(), std::ios::binary | std::ios::trunc) << bytes;
        // Reset here so that the expected 1 counts only the Get that meets the damaged file.
        recipeRuns = 0;
        auto again = SynthClips().Get("cache_test_tone");
        ASSERT_NE(again, nullptr) << what;
        EXPECT_EQ(recipeRuns, 1) << what << ": made anew";
        EXPECT_TRUE(SameSamples(*again, *fresh)) << what;
        EXPECT_NE(SynthClipCache(dir.string()).Load(SynthClips::CacheKey("cache_test_tone"), "x"), nullptr)
            << what << ": written again whole";
    }
}

TEST_F(SynthClipCacheTest, WithoutAStampOrAFolderNothingIsKept) {
    SynthClips::SetRecipeStamp(0);
    SynthClips().Get("cache_test_tone");
    EXPECT_FALSE(std::filesystem::exists(dir));
    SynthClips::SetRecipeStamp(0x1234);
    SynthClips::SetCacheDirectory("");
    SynthClips().Get("cache_test_tone");
    SynthClips().Get("cache_test_tone");
    // One run with the zero stamp and two with the empty folder name; each Get uses a new library,
    // so no clip in memory hides a run.
    EXPECT_EQ(recipeRuns, 3);
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST_F(SynthClipCacheTest, AnUnwritableFolderStillGivesTheSound) {
    std::ofstream(dir.string() + "-file") << "in the way";
    SynthClips::SetCacheDirectory(dir.string() + "-file/sounds");  // a file where a folder should be
    auto clip = SynthClips().Get("cache_test_tone");
    EXPECT_NE(clip, nullptr);
    // This file lies beside the fixture's folder, not in it, so TearDown would leave it behind.
    std::filesystem::remove(dir.string() + "-file");
}

}  // namespace
}  // namespace uf

namespace uf {
namespace {

// A scene's own sounds go when the next scene has loaded (nothing holds them any more) and come
// back the same from the cache folder; a sound still playing stays; without the folder, where
// making it again would cost a quarter second, everything stays.
TEST_F(SynthClipCacheTest, SoundsNobodyHoldsAreLetGoWhenTheyCanBeReadBack) {
    // One library is used throughout, because releasing concerns the clips it holds in memory.
    SynthClips clips;
    std::shared_ptr<const AudioClip> held = clips.Get("cache_test_tone");
    clips.ReleaseUnused();
    EXPECT_EQ(clips.Get("cache_test_tone"), held);  // still played by someone: the same clip
    // Copied out because the clip itself is about to be freed.
    const std::vector<float> samples(held->Samples().begin(), held->Samples().end());
    const std::weak_ptr<const AudioClip> watched = held;
    held.reset();  // the scene that played it is gone
    clips.ReleaseUnused();
    EXPECT_TRUE(watched.expired());
    const auto again = clips.Get("cache_test_tone");
    EXPECT_EQ(recipeRuns, 1);  // read back, not made again
    ASSERT_EQ(again->Samples().size(), samples.size());
    EXPECT_EQ(std::memcmp(again->Samples().data(), samples.data(), samples.size() * sizeof(float)), 0);

    SynthClips::SetCacheDirectory("");
    SynthClips kept;
    // The pointer Get returns dies with this statement, so the library is the only owner left and
    // the clip's survival shows that it was kept on purpose.
    const std::weak_ptr<const AudioClip> made = kept.Get("cache_test_tone");
    kept.ReleaseUnused();
    EXPECT_FALSE(made.expired());
}

}  // namespace
}  // namespace uf
