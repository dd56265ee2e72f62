#include <string>

#include <benchmark/benchmark.h>

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

// One flush of a store the size of a well-played game's: 200 keys, half ints and half floats.
void BM_PrefsSave200Keys(benchmark::State& state) {
    uf::test::TempFolder folder;
    uf::PrefsStore store(folder / "prefs.json");
    for (int i = 0; i < 100; ++i) {
        if (i > 0) store.SetInt("Weapon" + std::to_string(i) + "Upgrade", i * 37);
        store.SetFloat("Gun" + std::to_string(i) + "FireRateUpgrade", 0.6f + i * 0.013f);
    }
    int round = 0;
    for (auto _ : state) {
        store.SetInt("Coins", ++round);
        if (!store.Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PrefsSave200Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
