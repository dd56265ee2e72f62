// Fuzz target: a scripted input file, parsed and then played for a few frames into an input
// state, its game actions taken by a stand-in that only checks what it is given.
#include <cstdint>
#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInputSource.h"

namespace {
class QuietActions final : public uf::ScriptActions {
public:
    void Tap(const std::string&) override {}
    void Press(const std::string&) override {}
    void Release(const std::string&) override {}
    void Call(const std::string&, const std::string&, const std::string&,
              const std::optional<uf::ScriptArg>&) override {}
    void Move(const std::string&, glm::vec3) override {}
    void Dump(const std::string&) override {}
    void Quit() override {}
    void ScriptError(const std::string&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    uf::InputScript script =
        uf::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    if (!script.ok()) return 0;
    uf::ScriptedInputSource source(std::move(script));
    uf::InputState state;
    state.SetScreenSize(1280, 720);
    QuietActions actions;
    for (int frame = 0; frame < 8; ++frame) {
        state.BeginFrame();
        source.Apply(frame, frame / 60.0, state, actions);
    }
    return 0;
}
