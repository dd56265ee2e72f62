// Fuzz target: a scene file loaded as the running scene of a fresh engine, then a few frames
// played, so what a file sets up also gets to run (physics, navigation, the game's components).
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/support/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    uf::fuzz::FuzzScratch::PrepareGame();
    const std::string file = uf::fuzz::FuzzScratch::Write("scene.json", data, size);
    uf::Engine engine;
    uf::SceneLoader::Install(engine);
    engine.SetBuildPath(0, file);
    if (!engine.LoadNow(0).empty()) return 0;
    for (int frame = 0; frame < 3 && !engine.QuitRequested(); ++frame) engine.Frame(1.0 / 60.0);
    return 0;
}
