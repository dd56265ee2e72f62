// Skinned characters: loading one, bending one (the CPU side of skinning), and a frame of thirty
// animated ones with the sun's shadows at 1280 x 720, offscreen (llvmpipe without a GPU).
#include <benchmark/benchmark.h>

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
    explicit Crowd(int count) {
        engine.BeginStaging("bench", "", 0);
        engine.CommitStaging();
        Input::State().SetScreenSize(1280, 720);
        GameObject* eye = GameObject::Create("Eye");
        eye->transform()->localPosition = {0, 3, -8};
        eye->transform()->LookAt(glm::vec3(0, 1, 4));
        eye->AddComponent<Camera>()->isMain = true;
        Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
        sun->transform()->SetLocalEulerAngles({50, -30, 0});
        sun->shadows = true;
        GameObject::Create("Ground")->AddComponent<MeshRenderer>()->mesh = "plane";
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("Zombie");
            go->transform()->localPosition = {static_cast<float>(i % 6) * 1.2f - 3.0f, 0, static_cast<float>(i / 6) * 1.5f};
            auto* renderer = go->AddComponent<MeshRenderer>();
            renderer->mesh = CharacterFile();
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

void BM_ThirtyZombiesWithShadows(benchmark::State& state) {
    Crowd crowd(30);
    std::string error;
    auto renderer = OffscreenRenderer::Create({1280, 720}, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    FrameDrawList frame;
    crowd.engine.System<RenderSystem>()->BuildDrawList(frame, {1280, 720});
    renderer->Render(frame);  // shaders and textures are made on the first frame
    renderer->Finish();
    for (auto _ : state) {
        crowd.engine.Frame(1.0 / 60);
        crowd.engine.System<RenderSystem>()->BuildDrawList(frame, {1280, 720});
        renderer->Render(frame);
        renderer->Finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThirtyZombiesWithShadows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace uf
