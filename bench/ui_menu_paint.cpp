// The menu's user interface walk per frame: the paint list the renderer draws (UiPainter over
// the draw list), the draw list on its own, and the widget under a finger, on the real menu
// scene at 1280x720 once its first frames have run.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/render/UiPainter.h"
#include "engine/render/UiPaintList.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiSystem.h"

namespace uf {

namespace {

struct Menu {
    Menu() {
        const std::string root = std::string(UF_SOURCE_DIR) + "/scenes/";
        ok = LoadProjectFile(root + "project.json", ProjectSettings::Current()).empty() &&
             SceneLoader::Load(engine, root + "menu.json", 0).empty();
        Input::State().SetScreenSize(1280, 720);
        for (int i = 0; ok && i < 60; ++i) engine.Frame(1.0 / 60);
    }
    Engine engine;
    bool ok = false;
};

void BM_MenuPaint(benchmark::State& state) {
    Menu menu;
    if (!menu.ok) return state.SkipWithError("cannot load the menu");
    UiPaintList list;
    for (auto _ : state) {
        list.Clear();
        UiPainter::Paint(list, {1280, 720});
        benchmark::DoNotOptimize(list.items().data());
    }
    state.SetLabel(std::to_string(list.items().size()) + " items");
}
BENCHMARK(BM_MenuPaint)->Unit(benchmark::kMicrosecond);

void BM_MenuDrawList(benchmark::State& state) {
    Menu menu;
    if (!menu.ok) return state.SkipWithError("cannot load the menu");
    for (auto _ : state) benchmark::DoNotOptimize(UiSystem::Find()->DrawList());
}
BENCHMARK(BM_MenuDrawList)->Unit(benchmark::kMicrosecond);

void BM_MenuRaycast(benchmark::State& state) {
    Menu menu;
    if (!menu.ok) return state.SkipWithError("cannot load the menu");
    for (auto _ : state) benchmark::DoNotOptimize(UiSystem::Find()->Raycast({640, 400}));
}
BENCHMARK(BM_MenuRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace uf
