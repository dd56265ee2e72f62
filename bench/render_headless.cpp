// Headless frames of the real scenes (the menu and the street): a whole game frame behind the
// null renderer, as the bot plays them, against the same frame with a reader of the draw list
// (what every headless frame cost before the list was gathered only on request). Frames per
// second are items_per_second; x_real_time is that over 60.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"

namespace uf {

namespace {

const char* const kScenes[] = {"menu.json", "environment.json"};

// range(0): the scene; range(1): 1 when the draw list is read every frame.
void BM_HeadlessFrame(benchmark::State& state) {
    const std::string root = std::string(UF_SOURCE_DIR) + "/scenes/";
    if (!LoadProjectFile(root + "project.json", ProjectSettings::Current()).empty()) {
        state.SkipWithError("cannot read the project file");
        return;
    }
    Engine engine;
    if (!SceneLoader::Load(engine, root + kScenes[state.range(0)], 0).empty()) {
        state.SkipWithError("cannot load the scene");
        return;
    }
    Input::State().SetScreenSize(1280, 720);
    const bool read = state.range(1) != 0;
    std::size_t items = 0;
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
    for (auto _ : state) {
        engine.Frame(1.0 / 60);
        if (read)
            items +=
                RenderSystem::Find()->LastFrame().ui.items().size() + RenderSystem::Find()->LastFrame().opaque.size();
    }
    benchmark::DoNotOptimize(items);
    state.SetLabel(std::string(kScenes[state.range(0)]) + (read ? " list read" : " headless"));
    state.SetItemsProcessed(state.iterations());
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace uf
