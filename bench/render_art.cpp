// Skinned characters: loading one, bending one (the CPU side of skinning), and a frame of thirty
// animated ones with the sun's shadows at 1280 x 720, offscreen (llvmpipe without a GPU).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/assets/GlbReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/assets/GlbFixture.h"

namespace uf {
namespace {

// CPU time of every thread of the process: llvmpipe rasterises on worker threads, so this is the
// machine's whole cost of a frame, steadier than wall time on a busy machine.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kJoints = 40, kBoxesPerJoint = 6;  // 2,880 triangles: a character's budget

const std::string& CharacterFile() {
    static const std::string path = [] {
        const std::string p = "/tmp/uf_bench_character.glb";
        testing::WriteFile(p, testing::CharacterModel(kJoints, kBoxesPerJoint));
        return p;
    }();
    return path;
}

// A world of `count` walking characters in rows, a camera looking at them and a shadowing sun.
struct Crowd {
    Engine engine;
    explicit Crowd(int count, bool shadows = true, const std::string& model = CharacterFile()) {
        engine.BeginStaging("bench", "", 0);
        engine.CommitStaging();
        Input::State().SetScreenSize(1280, 720);
        GameObject* eye = GameObject::Create("Eye");
        eye->transform()->SetLocalPosition({0, 3, -8});
        eye->transform()->LookAt(glm::vec3(0, 1, 4));
        eye->AddComponent<Camera>()->isMain = true;
        Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
        sun->transform()->SetLocalEulerAngles({50, -30, 0});
        sun->shadows = shadows;
        auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
        ground->mesh = "plane";
        ground->castShadows = false;  // as the levels' floors: nothing lies under them
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("Zombie");
            go->transform()->SetLocalPosition({static_cast<float>(i % 6) * 1.2f - 3.0f, 0,
                                              static_cast<float>(i / 6) * 1.5f});
            auto* renderer = go->AddComponent<MeshRenderer>();
            renderer->mesh = model;
            renderer->MeshId();
            auto* animator = go->AddComponent<Animator>();
            AnimatorState walk;
            walk.name = "walk";
            walk.clip = "walk";
            walk.loop = true;
            walk.speed = 1.0f + 0.01f * static_cast<float>(i);
            animator->states = {walk};
        }
        engine.Frame(1.0 / 60);
    }
};

void BM_LoadCharacterGlb(benchmark::State& state) {
    const std::string& path = CharacterFile();
    for (auto _ : state) benchmark::DoNotOptimize(GlbReader::Load(path));
}
BENCHMARK(BM_LoadCharacterGlb)->Unit(benchmark::kMillisecond);

// Per character and frame: sampling its clip onto the bones and making the joint matrices.
void BM_SkinningCpuPerCharacter(benchmark::State& state) {
    Crowd crowd(1);
    MeshRenderer* renderer = GameObject::Find("Zombie")->GetComponent<MeshRenderer>();
    Animator* animator = GameObject::Find("Zombie")->GetComponent<Animator>();
    std::vector<glm::vec4> rows;
    for (auto _ : state) {
        animator->Advance(1.0f / 60.0f);
        animator->ShowPose();
        rows.clear();
        benchmark::DoNotOptimize(renderer->skeleton().AppendPalette(rows));
    }
}
BENCHMARK(BM_SkinningCpuPerCharacter)->Unit(benchmark::kMicrosecond);

// Arguments: shadows on (1) or off (0), to see what the shadow pass costs; the picture's width
// (16:9), to tell the per-pixel cost from the per-vertex one; the model: 0 a character at the
// budget (2,880 triangles, 40 joints), 1 the game's civilian zombie.
void BM_ThirtyZombiesWithShadows(benchmark::State& state) {
    const std::string model =
        state.range(2) == 0 ? CharacterFile() : std::string(UF_SOURCE_DIR) + "/assets/characters/zombie_civilian.glb";
    Crowd crowd(30, state.range(0) != 0, model);
    const glm::ivec2 size(static_cast<int>(state.range(1)), static_cast<int>(state.range(1)) * 9 / 16);
    std::string error;
    auto renderer = OffscreenRenderer::Create(size, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    FrameDrawList frame;
    crowd.engine.System<RenderSystem>()->BuildDrawList(frame, size);
    renderer->Render(frame);  // shaders and textures are made on the first frame
    renderer->Finish();
    // UF_BENCH_PICTURE=DIR keeps each case's frame as DIR/zombies_ARGS.png, to look at.
    if (const char* dir = std::getenv("UF_BENCH_PICTURE")) {
        const std::string file = std::string(dir) + "/zombies_" + std::to_string(state.range(0)) + "_" +
                                 std::to_string(state.range(1)) + "_" + std::to_string(state.range(2)) + ".png";
        if (!renderer->SavePng(file, error)) state.SkipWithError(error.c_str());
    }
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        crowd.engine.Frame(1.0 / 60);
        crowd.engine.System<RenderSystem>()->BuildDrawList(frame, size);
        renderer->Render(frame);
        renderer->Finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allThreadsMs"] = (ProcessCpuSeconds() - cpuStart) * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThirtyZombiesWithShadows)
    ->Args({1, 1280, 0})
    ->Args({0, 1280, 0})
    ->Args({1, 320, 0})
    ->Args({1, 1280, 1})
    ->Args({0, 1280, 1})
    ->Args({1, 320, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace uf
