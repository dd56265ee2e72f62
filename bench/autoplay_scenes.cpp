// Each level scene played by the autoplay bot, headless: how many seconds of play one second of
// this machine runs (the goal is 1000). An iteration is one second of 60 Hz frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/LaunchSettings.h"
#include "engine/core/ProjectSettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"
#include "game/autoplay/AutoplaySystem.h"

namespace uf {

static void BM_AutoplayScene(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    LoadProjectFile(std::string(UF_SOURCE_DIR) + "/scenes/project.json", ProjectSettings::Current());
    LaunchSettings::Clear();
    LaunchSettings::SetNumber("autoplay", 1);
    LaunchSettings::SetNumber("autoplay-start", scene);
    const auto save = std::filesystem::temp_directory_path() / ("uf-bench-autoplay-" + std::to_string(scene) + ".json");
    std::ofstream(save) << R"({"format": 1, "int": {"Weapon4": 1}})";
    PlayerPrefs::Open(save);
    {
        Engine engine;
        SceneLoader::Install(engine);
        engine.SetBuildTable(ProjectSettings::Current().scenes);
        if (!engine.LoadNow(scene).empty()) {
            state.SkipWithError("the scene does not load");
        } else {
            for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);  // past the loading and the first enemies
            for (auto _ : state)
                for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
            const AutoplaySystem* bot = engine.System<AutoplaySystem>();
            state.counters["levels"] = bot ? static_cast<double>(bot->report().Levels().size()) : 0.0;
            state.counters["x_real_time"] =
                benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        }
    }
    PlayerPrefs::Close(false);
    LaunchSettings::Clear();
    std::filesystem::remove(save);
    std::filesystem::remove(save.string() + ".bak");
}
BENCHMARK(BM_AutoplayScene)->ArgName("scene")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace uf
