// One frame of the player's own work: the inputs, the body's move on its character controller
// and the camera controller, walking with the keyboard and turning with the mouse in a small yard.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"
#include "kits/fps/FPSCameraController.h"
#include "kits/fps/FPSPlayerController.h"

namespace uf {

static void BM_PlayerFrame(benchmark::State& state) {
    LoadProjectFile(std::string(UF_SOURCE_DIR) + "/scenes/project.json", ProjectSettings::Current());
    Engine engine;
    SceneLoader::Install(engine);
    engine.SetBuildPath(0, std::string(UF_SOURCE_DIR) + "/tests/scenes/player/yard.json");
    if (!engine.LoadNow(0).empty()) {
        state.SkipWithError("the yard scene does not load");
        return;
    }
    engine.Frame(1.0 / 60);
    FPSPlayerController* player = FPSPlayerController::Instance;
    auto* cam = engine.FindByPath("/Player/Camera")->GetComponent<FPSCameraController>();
    InputState& input = Input::State();
    input.SetKey(KeyCode::A, true);  // strafing back and forth keeps it inside the yard
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 120 == 0) {
            input.SetKey(KeyCode::A, frame % 240 != 0);
            input.SetKey(KeyCode::D, frame % 240 == 0);
        }
        input.AddMouseDelta({1.0f, 0.5f});
        player->Update();
        cam->Update();
    }
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace uf
