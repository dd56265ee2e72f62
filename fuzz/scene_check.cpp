// Fuzz target: `undeadfront check` of one scene file (read, every object and field staged and
// validated, then thrown away). Never a crash, and every refusal names its file.
#include <cstdint>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "fuzz/support/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    uf::fuzz::FuzzScratch::PrepareGame();
    const std::string file = uf::fuzz::FuzzScratch::Write("scene.json", data, size);
    static uf::Engine engine;
    for (const std::string& problem : uf::SceneLoader::Check(engine, file))
        if (problem.rfind(file.substr(0, file.rfind('/')), 0) != 0) std::abort();
    return 0;
}
