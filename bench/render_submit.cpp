// Drawing costs: gathering a frame of 2,000 objects into a draw list (goal <= 2 ms of CPU),
// submitting it to OpenGL ES (gather plus GL calls, the drawing itself excluded), a whole frame
// of them drawn on the software rasteriser, and the showcase scene at 1280 x 720 (frames per
// second on llvmpipe, as items_per_second).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"

namespace uf {

namespace {

constexpr glm::ivec2 kScreen{1280, 720};

// A crowd in front of the camera: a 50 x 40 grid of mixed shapes, one in ten faded.
void Crowd(Engine& engine, int count) {
    engine.BeginStaging("bench", "", 0);
    engine.CommitStaging();
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetLocalPosition({0, 12, -20});
    eye->transform()->SetLocalEulerAngles({30, 0, 0});
    eye->AddComponent<Camera>()->isMain = true;
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetLocalEulerAngles({50, -30, 0});
    const char* meshes[] = {"cube", "sphere", "capsule", "cylinder"};
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Zombie");
        go->transform()->SetLocalPosition({static_cast<float>(i % 50) - 25.0f, 0.5f, static_cast<float>(i / 50)});
        go->transform()->SetLocalScale(glm::vec3(0.6f));
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = meshes[i % 4];
        r->color = {0.4f + 0.1f * static_cast<float>(i % 5), 0.5f, 0.3f, i % 10 == 0 ? 0.5f : 1.0f};
    }
    engine.Frame(1.0 / 60);
}

std::unique_ptr<OffscreenRenderer> MakeRenderer(benchmark::State& state) {
    std::string error;
    auto renderer = OffscreenRenderer::Create(kScreen, error);
    if (!renderer) state.SkipWithError(error.c_str());
    return renderer;
}

}  // namespace

static void BM_GatherDrawList(benchmark::State& state) {
    Engine engine;
    Crowd(engine, static_cast<int>(state.range(0)));
    FrameDrawList frame;
    for (auto _ : state) {
        RenderSystem::Find()->BuildDrawList(frame, kScreen);
        benchmark::DoNotOptimize(frame.opaque.data());
    }
    state.counters["drawn"] = static_cast<double>(frame.opaque.size() + frame.transparent.size());
}
BENCHMARK(BM_GatherDrawList)->Arg(2000)->Unit(benchmark::kMillisecond);

static void BM_SubmitGles(benchmark::State& state) {
    Engine engine;
    Crowd(engine, static_cast<int>(state.range(0)));
    auto renderer = MakeRenderer(state);
    if (!renderer) return;
    FrameDrawList frame;
    for (auto _ : state) {
        RenderSystem::Find()->BuildDrawList(frame, kScreen);
        renderer->Render(frame);
        state.PauseTiming();
        renderer->Finish();  // the rasteriser's work is not the submission's
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SubmitGles)->Arg(2000)->Unit(benchmark::kMillisecond);

static void BM_DrawCrowdFrame(benchmark::State& state) {
    Engine engine;
    Crowd(engine, static_cast<int>(state.range(0)));
    auto renderer = MakeRenderer(state);
    if (!renderer) return;
    FrameDrawList frame;
    for (auto _ : state) {
        RenderSystem::Find()->BuildDrawList(frame, kScreen);
        renderer->Render(frame);
        renderer->Finish();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawCrowdFrame)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole frame of the showcase: game frame, gather, draw and the UI, waiting for the pixels.
static void BM_ShowcaseFrame(benchmark::State& state) {
    if (!LoadProjectFile(std::string(UF_SOURCE_DIR) + "/scenes/project.json", ProjectSettings::Current()).empty()) {
        state.SkipWithError("cannot read the project file");
        return;
    }
    Engine engine;
    if (!SceneLoader::Load(engine, std::string(UF_SOURCE_DIR) + "/scenes/showcase.json", 0).empty()) {
        state.SkipWithError("cannot load the showcase");
        return;
    }
    auto renderer = MakeRenderer(state);
    if (!renderer) return;
    OffscreenRenderer* raw = renderer.get();
    RenderSystem::Find()->SetRenderer(std::move(renderer));
    for (auto _ : state) {
        engine.Frame(1.0 / 60);
        raw->Finish();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace uf
