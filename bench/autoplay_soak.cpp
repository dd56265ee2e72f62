// The soak: each level scene played by the autoplay bot for a long stretch of game time (an
// hour unless UF_SOAK_SECONDS says otherwise), watching the process's resident memory, the
// objects alive at each scene load and the error lines. tools/soak.sh runs it and judges it.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "bench/scene_run.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace uf {

namespace {

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One line of /proc/self/status in MiB ("RssAnon", "RssFile"), 0 when absent.
double StatusMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    double kib = 0;
    while (status >> word)
        if (word == key + ":" && status >> kib) return kib / 1024.0;
    return 0;
}

// What the program holds from the allocator (live blocks), as against what the process keeps.
double HeapInUseMiB() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Objects and their components, inactive ones included.
double LiveObjects(const Engine& engine) {
    double count = 0;
    engine.ForEachObject([&](GameObject& go) { count += 1.0 + static_cast<double>(go.Components().size()); }, true);
    return count;
}

// UF_SOAK_TRACE=1: a line a minute on stderr (minute, scene, resident, heap in use, objects).
bool Tracing() {
    const char* given = std::getenv("UF_SOAK_TRACE");
    return given && given[0] == '1';
}

double SoakSeconds() {
    const char* given = std::getenv("UF_SOAK_SECONDS");
    const double seconds = given ? std::atof(given) : 3600.0;
    return seconds > 60.0 ? seconds : 3600.0;
}

}  // namespace

static void BM_AutoplaySoak(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    Debug::SetKeepEntries(false);
    int errors = 0;
    const int sink = Debug::AddSink([&](const LogEntry& e) { errors += e.level == LogLevel::Error ? 1 : 0; });
    {
        const bench::SceneChoice choice{"soak", scene, nullptr};
        bench::SceneRun run(choice, true, "soak-" + std::to_string(scene));
        Engine& engine = run.engine();
        const std::int64_t frames = static_cast<std::int64_t>(SoakSeconds() * 60.0);
        // Objects at the first load of each scene after the first minute, and at its last load (both
        // counted after the new scene's first frame).
        std::map<int, double> firstObjects, lastObjects;
        double rssMinute = 0, heapMinute = 0;
        std::map<int, double> firstRssIn;  // by build index
        const Scene* seen = nullptr;
        const bool trace = Tracing();
        for (auto _ : state) {
            if (!run.loaded()) {
                state.SkipWithError("the scene does not load");
                break;
            }
            seen = engine.ActiveScene();  // counted from the next load on
            for (std::int64_t f = 0; f < frames; ++f) {
                engine.Frame(1.0 / 60);
                if (trace && f % (60 * 60) == 0) {
                    const Scene* active = engine.ActiveScene();
                    std::fprintf(
                        stderr,
                        "minute %lld scene %d resident %.1f (anonymous %.1f, files %.1f) heap %.1f objects %.0f\n",
                        static_cast<long long>(f / 3600), active ? active->buildIndex : -1, ResidentMiB(),
                        StatusMiB("RssAnon"), StatusMiB("RssFile"), HeapInUseMiB(), LiveObjects(engine));
                }
                // The resident size the first time each scene is seen at a minute's mark after the
                // first minute: the end compares with its own scene's (the game leads from level to
                // level, and scenes differ by megabytes).
                if (f >= 60 * 60 && f % (60 * 60) == 0 && engine.ActiveScene())
                    firstRssIn.emplace(engine.ActiveScene()->buildIndex, ResidentMiB());
                if (f == 60 * 60) {
                    rssMinute = ResidentMiB();
                    heapMinute = HeapInUseMiB();
                }
                const Scene* now = engine.ActiveScene();
                if (now == seen || f < 60 * 60) continue;
                seen = now;
                const int index = now ? now->buildIndex : -1;
                lastObjects[index] = LiveObjects(engine);
                firstObjects.emplace(index, lastObjects[index]);
            }
        }
        state.counters["levels"] = run.LevelsPlayed();
        state.counters["rss_minute_mib"] = rssMinute;
        state.counters["rss_end_mib"] = ResidentMiB();
        const Scene* last = engine.ActiveScene();
        const auto same = last ? firstRssIn.find(last->buildIndex) : firstRssIn.end();
        state.counters["rss_end_scene_first_mib"] = same != firstRssIn.end() ? same->second : 0.0;
        state.counters["end_scene"] = last ? last->buildIndex : -1;
        state.counters["heap_minute_mib"] = heapMinute;
        state.counters["heap_end_mib"] = HeapInUseMiB();
        state.counters["errors"] = errors;
        double growth = 0;
        for (const auto& [index, count] : lastObjects) growth = std::max(growth, count - firstObjects[index]);
        state.counters["object_growth"] = growth;
        state.counters["objects_end"] = lastObjects.empty() ? 0.0 : lastObjects.rbegin()->second;
    }
    Debug::RemoveSink(sink);
    Debug::SetKeepEntries(true);
}
BENCHMARK(BM_AutoplaySoak)->ArgName("scene")->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace uf
