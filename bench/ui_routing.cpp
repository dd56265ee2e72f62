// How long the user interface takes per frame with a busy screen: building the draw list,
// finding the widget under a finger, and a whole frame with fingers held on the controls.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace uf {
namespace {

GameObject* Rect(Engine& engine, const std::string& name, GameObject* parent, glm::vec2 min, glm::vec2 size) {
    GameObject* go = engine.CreateObject(name, nullptr, &RectTransform::StaticType());
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
    rt->anchoredPosition = min;
    rt->sizeDelta = size;
    return go;
}

// A HUD-like screen: `columns` × 10 buttons, each with a label, inside a panel.
struct BusyScreen {
    explicit BusyScreen(int columns) {
        engine.BeginStaging("bench", "", 0);
        engine.CommitStaging();
        Input::State().SetScreenSize(1920, 1080);
        GameObject* canvas = engine.CreateObject("Canvas", nullptr, &RectTransform::StaticType());
        canvas->AddComponent<Canvas>();
        GameObject* panel = Rect(engine, "Panel", canvas, {0, 0}, {1280, 720});
        const float w = 1280.0f / static_cast<float>(columns);
        for (int x = 0; x < columns; ++x)
            for (int y = 0; y < 10; ++y) {
                GameObject* b = Rect(engine, "B", panel, {x * w, y * 72.0f}, {w - 4, 68});
                b->AddComponent<Image>();
                b->AddComponent<Button>();
                Rect(engine, "L", b, {4, 4}, {w - 12, 60})->AddComponent<Text>()->text = "label";
            }
    }
    Engine engine;
};

void BM_DrawList(benchmark::State& state) {
    BusyScreen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(UiSystem::Find()->DrawList());
    state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(BM_DrawList)->Arg(4)->Arg(16)->Arg(32);

void BM_Raycast(benchmark::State& state) {
    BusyScreen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(UiSystem::Find()->Raycast({300, 300}));
}
BENCHMARK(BM_Raycast)->Arg(4)->Arg(16)->Arg(32);

// Three fingers held and moving (move stick, look, fire) through whole frames.
void BM_FrameWithThreeFingers(benchmark::State& state) {
    BusyScreen screen(static_cast<int>(state.range(0)));
    bool begun = false;
    float t = 0.0f;
    screen.engine.onInput = [&] {
        InputState& s = Input::State();
        for (int f = 0; f < 3; ++f) {
            const glm::vec2 at{200.0f + 500.0f * f + t, 300.0f};
            if (!begun) s.TouchBegin(f, at);
            else s.TouchMove(f, at);
        }
        begun = true;
        t = t > 40.0f ? 0.0f : t + 1.0f;
    };
    for (auto _ : state) screen.engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithThreeFingers)->Arg(4)->Arg(16)->Arg(32);

}  // namespace
}  // namespace uf
