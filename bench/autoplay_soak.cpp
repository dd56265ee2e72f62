// The soak: each level scene played by the autoplay bot for a long stretch of game time (an
// hour unless UF_SOAK_SECONDS says otherwise), watching the process's resident memory, the live
// heap, the objects alive at each scene load and the error lines. tools/soak.sh runs it and
// judges it; docs/soak.md says what is measured and why.
//
// Like is compared with like. The bot leads from level to level and scene to scene, and the
// scenes differ by thousands of objects and megabytes, so every figure is taken at a scene load
// (when the new scene's objects are made and awake and none has started, and the memory the last
// scene let go of has been handed back) and compared with the figure of an earlier load of the
// same scene file. Before its first frame a scene holds what its file holds, whatever level it
// is about to play, so any object more than at an earlier load of that file was kept from
// before. The objects kept across loads on purpose (the ad manager and its panel) are counted
// on their own at every load.
//
// Each run stays in its scene: started in the campaign, the soak's player starts the campaign
// over when a finished one sends it back to the menu; started in the bonus arena, the arena is
// loaded again whenever the game leads on from it into the campaign.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/scene_run.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/progress/ProgressKeys.h"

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

// True when the object or one of its parents is to be destroyed at the end of the frame: a
// second copy of a kept object (the ad manager in a menu loaded again) destroys itself as it
// wakes, and is not counted.
bool Leaving(const GameObject& go) {
    for (const Transform* t = go.transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroyPending()) return true;
    return false;
}

struct ObjectCount {
    double inScenes = 0;   // the loaded scenes' objects and their components, inactive ones too
    double survivors = 0;  // the same for the objects kept across loads
};

ObjectCount LiveObjects(const Engine& engine) {
    ObjectCount count;
    const Scene* kept = engine.DontDestroyScene();
    engine.ForEachObject(
        [&](GameObject& go) {
            if (Leaving(go)) return;
            double n = 1.0;
            for (const auto& component : go.Components()) n += component->IsDestroyPending() ? 0.0 : 1.0;
            (go.scene() == kept ? count.survivors : count.inScenes) += n;
        },
        true);
    return count;
}

// What a fresh load of `scene` is about to play, for the trace: the file and the street's level
// or the campaign's section, read from the store as the game reads them.
std::string LoadName(const Scene& scene) {
    std::string name = std::to_string(scene.buildIndex) + " " + scene.path;
    if (scene.buildIndex == MainMenuControllerScript::kEnvironmentScene) {
        const int environment = MainMenuControllerScript::GameEnviroment;
        name += " environment " + std::to_string(environment) + " level " +
                std::to_string(PlayerPrefs::GetInt(ProgressKeys::EnvLevelCleared(environment), 1));
    } else if (scene.buildIndex == MainMenuControllerScript::kCheckpointScene) {
        name += " section " + std::to_string(PlayerPrefs::GetInt(ProgressKeys::LevelToRestartFrom(), 0));
    }
    return name;
}

bool Flag(const char* name) {
    const char* given = std::getenv(name);
    return given && given[0] == '1';
}

double SoakSeconds() {
    const char* given = std::getenv("UF_SOAK_SECONDS");
    const double seconds = given ? std::atof(given) : 3600.0;
    return seconds > 60.0 ? seconds : 3600.0;
}

constexpr std::int64_t kMinute = 60 * 60;  // frames
constexpr int kMenuScene = 0;
constexpr int kBonusScene = 3;

// The loads of one scene file after the first minute: the first one's figures and the last's.
struct FileLoads {
    int loads = 0;
    ObjectCount firstObjects, lastObjects;
    double firstRss = 0, lastRss = 0, firstHeap = 0, lastHeap = 0;

    void Add(const ObjectCount& objects, double rss, double heap) {
        if (loads++ == 0) {
            firstObjects = objects;
            firstRss = rss;
            firstHeap = heap;
        }
        lastObjects = objects;
        lastRss = rss;
        lastHeap = heap;
    }
    double Growth(double first, double last) const { return loads < 2 ? 0.0 : (last - first) / std::max(first, 1e-9); }
};

// Keeps the run in the scene it soaks (see the top of the file); returns true when it loaded.
bool StayInScene(Engine& engine, int soaked) {
    const Scene* now = engine.ActiveScene();
    if (!now) return false;
    if (soaked == MainMenuControllerScript::kCheckpointScene && now->buildIndex == kMenuScene) {
        PlayerPrefs::SetInt(ProgressKeys::LevelToRestartFrom(), 0);
        PlayerPrefs::Save();
    }
    if (soaked == kBonusScene && now->buildIndex != kBonusScene) return engine.LoadNow(kBonusScene).empty();
    return false;
}

}  // namespace

// range(0): the scene in bench::kEveryScene.
static void BM_AutoplaySoak(benchmark::State& state) {
    const bench::SceneChoice& choice = bench::kEveryScene[state.range(0)];
    Debug::SetKeepEntries(false);
    const bool trace = Flag("UF_SOAK_TRACE");
    int errors = 0;
    const int sink = Debug::AddSink([&](const LogEntry& e) {
        if (trace && e.text.rfind("autoplay: gives up", 0) == 0) std::fprintf(stderr, "%s\n", e.text.c_str());
        if (e.level != LogLevel::Error) return;
        if (++errors <= 5) std::fprintf(stderr, "soak %s: error line: %s\n", choice.name, e.text.c_str());
    });
    {
        bench::SceneRun run(choice, true, std::string("soak-") + choice.name);
        Engine& engine = run.engine();
        const std::string ownFile = run.loaded() ? engine.ActiveScene()->path : "";
        const std::int64_t frames = static_cast<std::int64_t>(SoakSeconds() * 60.0);
        std::map<std::string, FileLoads> byFile;
        double rssMinute = 0, heapMinute = 0, rssHour = 0, heapHour = 0, rssPeak = 0, heapPeak = 0;
        double survivorsFirst = -1, survivorsLast = 0;
        int loads = 0, ownLoadsBeforeMinute = 0;
        // Memory is judged from the soaked scene's first load after the first minute that comes
        // after every scene file of the run has been loaded once: what a scene loads at its first
        // visit stays for the next (the campaign's bonus arena and menu), which is no leak.
        std::set<std::string> filesSeen;
        struct OwnLoad {
            std::size_t filesSeen;
            double minute, rss, heap;
        };
        std::vector<OwnLoad> ownLoads;
        std::int64_t played = 0;
        const Scene* seen = nullptr;
        for (auto _ : state) {
            if (!run.loaded()) {
                state.SkipWithError("the scene does not load");
                break;
            }
            seen = engine.ActiveScene();  // counted from the next load on
            // The hour ends at a load of the soaked scene's own file (within a quarter of an
            // hour more), so that the end compares with a load after the first minute.
            bool ended = false;
            for (std::int64_t f = 0; f < frames + 15 * kMinute && !ended; ++f) {
                engine.Frame(1.0 / 60);
                played = f + 1;
                if (engine.ActiveScene() != seen) StayInScene(engine, choice.buildIndex);
                const Scene* now = engine.ActiveScene();
                const bool minuteMark = f % kMinute == 0 || f == frames;
                if (now == seen && !minuteMark) continue;
                // Read only at a minute's mark and at a load: the allocator's figures cost a walk.
                const double rss = ResidentMiB(), heap = HeapInUseMiB();
                if (f >= kMinute) {
                    rssPeak = std::max(rssPeak, rss);
                    heapPeak = std::max(heapPeak, heap);
                }
                if (f == kMinute) {
                    rssMinute = rss;
                    heapMinute = heap;
                }
                if (f == frames) {
                    rssHour = rss;
                    heapHour = heap;
                }
                if (trace && minuteMark) {
                    const ObjectCount objects = LiveObjects(engine);
                    std::fprintf(stderr,
                                 "minute %lld scene %d resident %.1f (anonymous %.1f, files %.1f) heap %.1f "
                                 "objects %.0f + %.0f kept\n",
                                 static_cast<long long>(f / kMinute), now ? now->buildIndex : -1, rss,
                                 StatusMiB("RssAnon"), StatusMiB("RssFile"), heap, objects.inScenes, objects.survivors);
                }
                if (now == seen) continue;
                seen = now;
                if (!now) continue;
                ++loads;
                const ObjectCount objects = LiveObjects(engine);
                if (trace)
                    std::fprintf(stderr, "load at %.1f s: %s: %.0f objects + %.0f kept, resident %.1f heap %.1f\n",
                                 static_cast<double>(f) / 60.0, LoadName(*now).c_str(), objects.inScenes,
                                 objects.survivors, rss, heap);
                filesSeen.insert(now->path);
                if (now->path == ownFile && f >= kMinute)
                    ownLoads.push_back({filesSeen.size(), static_cast<double>(f) / kMinute, rss, heap});
                if (f < kMinute) {
                    ownLoadsBeforeMinute += now->path == ownFile ? 1 : 0;
                    continue;
                }
                byFile[now->path].Add(objects, rss, heap);
                // Objects kept on purpose are made once, when the game first needs them (the
                // ad panel at the first advertisement); a leak goes on adding to them, so they
                // are compared over the second half of the run.
                if (survivorsFirst < 0 && f >= frames / 2) survivorsFirst = objects.survivors;
                survivorsLast = objects.survivors;
                ended = f >= frames && now->path == ownFile;
            }
        }
        if (trace && engine.DontDestroyScene())
            for (const GameObject* root : engine.DontDestroyScene()->GetRootGameObjects())
                std::fprintf(stderr, "kept across loads at the end: %s\n", root->name.c_str());
        // The worst of every file loaded twice after the first minute (objects; memory is for
        // the table, the soaked scene's own settled figures judge it).
        double objectGrowth = 0, rssGrowth = 0, heapGrowth = 0;
        for (const auto& [file, l] : byFile) {
            if (trace)
                std::fprintf(stderr,
                             "%s: %d loads; objects %.0f -> %.0f, kept %.0f -> %.0f, resident %.1f -> %.1f, "
                             "heap %.1f -> %.1f\n",
                             file.c_str(), l.loads, l.firstObjects.inScenes, l.lastObjects.inScenes,
                             l.firstObjects.survivors, l.lastObjects.survivors, l.firstRss, l.lastRss, l.firstHeap,
                             l.lastHeap);
            if (l.loads < 2) continue;
            objectGrowth = std::max(objectGrowth, l.lastObjects.inScenes - l.firstObjects.inScenes);
            rssGrowth = std::max(rssGrowth, l.Growth(l.firstRss, l.lastRss));
            heapGrowth = std::max(heapGrowth, l.Growth(l.firstHeap, l.lastHeap));
        }
        const FileLoads& own = byFile[ownFile];
        OwnLoad settled = ownLoads.empty() ? OwnLoad{0, 0, 0, 0} : ownLoads.front();
        for (const OwnLoad& l : ownLoads)
            if (l.filesSeen == filesSeen.size()) {
                settled = l;
                break;
            }
        const double settledLoads = static_cast<double>(std::count_if(
            ownLoads.begin(), ownLoads.end(), [&](const OwnLoad& l) { return l.minute >= settled.minute; }));
        state.counters["build_index"] = choice.buildIndex;
        state.counters["levels"] = run.LevelsPlayed();
        state.counters["game_minutes"] = static_cast<double>(played) / static_cast<double>(kMinute);
        state.counters["loads"] = loads;
        state.counters["own_loads"] = own.loads + ownLoadsBeforeMinute;
        state.counters["own_loads_compared"] = own.loads;
        state.counters["own_rss_first_mib"] = own.firstRss;
        state.counters["own_rss_last_mib"] = own.lastRss;
        state.counters["own_heap_first_mib"] = own.firstHeap;
        state.counters["own_heap_last_mib"] = own.lastHeap;
        state.counters["settled_minute"] = settled.minute;
        state.counters["settled_loads"] = settledLoads;
        state.counters["settled_rss_mib"] = settled.rss;
        state.counters["settled_heap_mib"] = settled.heap;
        state.counters["own_objects_first"] = own.firstObjects.inScenes;
        state.counters["own_objects_last"] = own.lastObjects.inScenes;
        state.counters["rss_growth"] = rssGrowth;
        state.counters["heap_growth"] = heapGrowth;
        state.counters["object_growth"] = objectGrowth;
        state.counters["survivor_growth"] = survivorsFirst < 0 ? 0.0 : survivorsLast - survivorsFirst;
        state.counters["survivors_end"] = survivorsLast;
        // The plain reading: whatever the game was doing at the first minute's and the hour's
        // last frame (a level's start, a fight), beside the peaks.
        state.counters["rss_minute_mib"] = rssMinute;
        state.counters["rss_hour_mib"] = rssHour;
        state.counters["rss_peak_mib"] = rssPeak;
        state.counters["heap_minute_mib"] = heapMinute;
        state.counters["heap_hour_mib"] = heapHour;
        state.counters["heap_peak_mib"] = heapPeak;
        state.counters["end_scene"] = engine.ActiveScene() ? engine.ActiveScene()->buildIndex : -1;
        state.counters["errors"] = errors;
        state.SetLabel(choice.name);
    }
    Debug::RemoveSink(sink);
    Debug::SetKeepEntries(true);
}
// The level scenes of bench::kEveryScene: the campaign, the four environments, the bonus arena.
BENCHMARK(BM_AutoplaySoak)->ArgName("scene")->DenseRange(1, 6)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace uf
