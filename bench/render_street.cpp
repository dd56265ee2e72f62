// The street level drawn offscreen at 1280 x 720 on llvmpipe, ten seconds into the level:
// - a frame with its parts switched off one at a time, to see what each costs (the whole frame,
//   no shadows, no sky, no particles and decals, no user interface, no minimap view);
// - the first frame a fresh renderer draws, with and without the renderer's preparation at the
//   scene's load (uploads and the warm-up frame), and what the preparation itself takes.
// Wall time per frame and the CPU time of all the rasteriser's threads (the machine's whole cost
// of a frame, steadier than wall time on a busy machine).
//
//     build/bench_render_street
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"

namespace uf {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The street, loaded from the project as the game loads it and played headless for ten seconds.
class Street {
public:
    explicit Street(benchmark::State& state) {
        if (!LoadProjectFile(std::string(UF_SOURCE_DIR) + "/scenes/project.json", ProjectSettings::Current()).empty()) {
            state.SkipWithError("cannot read the project file");
            return;
        }
        std::ofstream(save_) << R"({"format": 1, "int": {"Weapon4": 1}})";
        PlayerPrefs::Open(save_);
        SceneLoader::Install(engine);
        if (!engine.LoadNowFromPath(std::string(UF_SOURCE_DIR) + "/scenes/environment.json", 2).empty()) {
            state.SkipWithError("the street does not load");
            return;
        }
        for (int i = 0; i < 600; ++i) engine.Frame(1.0 / 60);  // the zombies come into view
        ok = true;
    }
    ~Street() {
        PlayerPrefs::Close(false);
        std::filesystem::remove(save_);
        std::filesystem::remove(save_.string() + ".bak");
    }
    void Draw(OffscreenRenderer& renderer, FrameDrawList& frame) const {
        engine.System<RenderSystem>()->BuildDrawList(frame, kScreen);
        renderer.Render(frame);
        renderer.Finish();
    }

    Engine engine;
    bool ok = false;

private:
    std::filesystem::path save_ = std::filesystem::temp_directory_path() / "uf-bench-street.json";
};

std::unique_ptr<OffscreenRenderer> MakeRenderer(benchmark::State& state) {
    std::string error;
    auto renderer = OffscreenRenderer::Create(kScreen, error);
    if (!renderer) state.SkipWithError(error.c_str());
    return renderer;
}

enum Part { kWhole, kNoShadows, kNoSky, kNoEffects, kNoUi, kNoMinimap };

void Without(FrameDrawList& frame, int part) {
    switch (part) {
        case kNoShadows: frame.shadows = false; break;
        case kNoSky: frame.sky = false; break;
        case kNoEffects:
            frame.particles.clear();
            frame.decals.clear();
            break;
        case kNoUi: frame.ui = UiPaintList(); break;
        case kNoMinimap: frame.targets.clear(); break;
        default: break;
    }
}

void BM_StreetFrame(benchmark::State& state) {
    Street street(state);
    if (!street.ok) return;
    auto renderer = MakeRenderer(state);
    if (!renderer) return;
    FrameDrawList frame;
    renderer->Prepare();
    street.Draw(*renderer, frame);
    RenderSystem* render = street.engine.System<RenderSystem>();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        render->BuildDrawList(frame, kScreen);
        Without(frame, static_cast<int>(state.range(0)));
        renderer->Render(frame);
        renderer->Finish();
    }
    state.counters["allThreadsMs"] = (ProcessCpuSeconds() - cpuStart) * 1e3 / static_cast<double>(state.iterations());
    state.counters["drawn"] = static_cast<double>(frame.opaque.size() + frame.transparent.size());
}
BENCHMARK(BM_StreetFrame)
    ->ArgName("without")
    ->DenseRange(kWhole, kNoMinimap)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// A fresh renderer each time (its own context: nothing built before), as a window has at start.
// Mesa keeps built shaders in its disk cache across runs; MESA_SHADER_CACHE_DISABLE=true shows
// a machine's first run.
void BM_FirstStreetFrame(benchmark::State& state) {
    Street street(state);
    if (!street.ok) return;
    const bool prepared = state.range(0) != 0;
    double prepareMs = 0, firstMs = 0, secondMs = 0;
    FrameDrawList frame;
    for (auto _ : state) {
        auto renderer = MakeRenderer(state);
        if (!renderer) return;
        auto start = std::chrono::steady_clock::now();
        if (prepared) renderer->Prepare();
        renderer->Finish();
        prepareMs += Since(start);
        start = std::chrono::steady_clock::now();
        street.Draw(*renderer, frame);
        firstMs += Since(start);
        start = std::chrono::steady_clock::now();
        street.Draw(*renderer, frame);
        secondMs += Since(start);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["prepareMs"] = prepareMs / n;
    state.counters["firstFrameMs"] = firstMs / n;
    state.counters["secondFrameMs"] = secondMs / n;
}
BENCHMARK(BM_FirstStreetFrame)
    ->ArgName("prepared")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace uf
