// Picking distinct random enemies from the scene's candidates.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "engine/core/Engine.h"
#include "game/level/RandomTools.h"

namespace uf {
namespace {

// Checks the random picker for the size and distinctness of its result, then for even odds. The
// candidates are the distinct values 100 to 109, so a repeated value means a repeated pick, and
// subtracting 100 gives the index.
std::vector<int> Ten() {
    std::vector<int> v(10);
    std::iota(v.begin(), v.end(), 100);
    return v;
}

TEST(PickRandom, ReturnsDistinctElementsButNeverTheWholeArray) {
    Engine engine;
    struct Case {
        std::size_t size;
        int count;
        std::size_t expected;
    };
    // The count is held between 0 and one less than the size: 12 of 10 gives 9, -3 gives 0, and a
    // single candidate gives none.
    for (const Case c : {Case{10, 12, 9}, Case{10, 10, 9}, Case{10, 9, 9}, Case{10, 4, 4}, Case{10, 0, 0},
                         Case{10, -3, 0}, Case{1, 1, 0}, Case{0, 5, 0}, Case{2, 1, 1}}) {
        std::vector<int> values = Ten();
        values.resize(c.size);
        for (int run = 0; run < 50; ++run) {
            const std::vector<int> picked = RandomTools::PickRandom(values, c.count);
            ASSERT_EQ(picked.size(), c.expected) << c.size << " values, count " << c.count;
            const std::set<int> distinct(picked.begin(), picked.end());
            EXPECT_EQ(distinct.size(), picked.size());
            for (int p : picked) EXPECT_TRUE(std::find(values.begin(), values.end(), p) != values.end());
        }
    }
}

TEST(PickRandom, EveryCandidateIsEquallyLikelyInEveryPlace) {
    Engine engine;
    const std::vector<int> values = Ten();
    std::vector<int> firstCounts(10, 0), lastCounts(10, 0);
    const int runs = 20000;
    for (int run = 0; run < runs; ++run) {
        const std::vector<int> picked = RandomTools::PickRandom(values, 9);
        ++firstCounts[picked.front() - 100];
        ++lastCounts[picked.back() - 100];
    }
    for (int i = 0; i < 10; ++i) {
        // Each value is expected 20000 / 10 = 2000 times. The standard deviation is about 42, so a
        // margin of 200 makes a chance failure very rare.
        EXPECT_NEAR(firstCounts[i], runs / 10, 200) << "value " << i;
        EXPECT_NEAR(lastCounts[i], runs / 10, 200) << "value " << i;
    }
}

}  // namespace
}  // namespace uf
