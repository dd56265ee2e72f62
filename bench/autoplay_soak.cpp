// The soak: each level scene played by the autoplay bot for a long stretch of game time (an
// hour unless UF_SOAK_SECONDS says otherwise), watching the process's resident memory, the
// objects alive at each scene load and the error lines. tools/soak.sh runs it and judges it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LaunchSettings.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"
#include "game/autoplay/AutoplaySystem.h"

namespace uf {

namespace {

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Objects and their components, inactive ones included.
double LiveObjects(const Engine& engine) {
    double count = 0;
    engine.ForEachObject([&](GameObject& go) { count += 1.0 + static_cast<double>(go.Components().size()); }, true);
    return count;
}

double SoakSeconds() {
    const char* given = std::getenv("UF_SOAK_SECONDS");
    const double seconds = given ? std::atof(given) : 3600.0;
    return seconds > 60.0 ? seconds : 3600.0;
}

}  // namespace

static void BM_AutoplaySoak(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    LoadProjectFile(std::string(UF_SOURCE_DIR) + "/scenes/project.json", ProjectSettings::Current());
    LaunchSettings::Clear();
    LaunchSettings::SetNumber("autoplay", 1);
    LaunchSettings::SetNumber("autoplay-start", scene);
    Debug::SetKeepEntries(false);
    int errors = 0;
    const int sink = Debug::AddSink([&](const LogEntry& e) { errors += e.level == LogLevel::Error ? 1 : 0; });
    const auto save = std::filesystem::temp_directory_path() / ("uf-soak-" + std::to_string(scene) + ".json");
    std::ofstream(save) << R"({"format": 1, "int": {"Weapon4": 1}})";
    PlayerPrefs::Open(save);
    {
        Engine engine;
        SceneLoader::Install(engine);
        engine.SetBuildTable(ProjectSettings::Current().scenes);
        const std::int64_t frames = static_cast<std::int64_t>(SoakSeconds() * 60.0);
        // Objects at the first load of each scene after the first minute, and at its last load (both
        // counted after the new scene's first frame).
        std::map<int, double> firstObjects, lastObjects;
        double rssMinute = 0;
        const Scene* seen = nullptr;
        for (auto _ : state) {
            if (!engine.LoadNow(scene).empty()) {
                state.SkipWithError("the scene does not load");
                break;
            }
            seen = engine.ActiveScene();  // counted from the next load on
            for (std::int64_t f = 0; f < frames; ++f) {
                engine.Frame(1.0 / 60);
                if (f == 60 * 60) rssMinute = ResidentMiB();
                const Scene* now = engine.ActiveScene();
                if (now == seen || f < 60 * 60) continue;
                seen = now;
                const int index = now ? now->buildIndex : -1;
                lastObjects[index] = LiveObjects(engine);
                firstObjects.emplace(index, lastObjects[index]);
            }
        }
        const AutoplaySystem* bot = engine.System<AutoplaySystem>();
        state.counters["levels"] = bot ? static_cast<double>(bot->report().Levels().size()) : 0.0;
        state.counters["rss_minute_mib"] = rssMinute;
        state.counters["rss_end_mib"] = ResidentMiB();
        state.counters["errors"] = errors;
        double growth = 0;
        for (const auto& [index, count] : lastObjects) growth = std::max(growth, count - firstObjects[index]);
        state.counters["object_growth"] = growth;
        state.counters["objects_end"] = lastObjects.empty() ? 0.0 : lastObjects.rbegin()->second;
    }
    PlayerPrefs::Close(false);
    Debug::RemoveSink(sink);
    Debug::SetKeepEntries(true);
    LaunchSettings::Clear();
    std::filesystem::remove(save);
    std::filesystem::remove(save.string() + ".bak");
}
BENCHMARK(BM_AutoplaySoak)->ArgName("scene")->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace uf
