#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/input/ScriptActions.h"

namespace uf {

class Engine;
class GameObject;

// Carries out the scripted events that act on the world: calls, moves, dumps, quitting, and
// taps on widgets. Missing objects are errors in the log; the run goes on.
class ScriptRunner final : public ScriptActions {
public:
    using DumpWriter = std::function<void(const std::string& file)>;
    ScriptRunner(Engine& engine, DumpWriter dump) : engine_(engine), dump_(std::move(dump)) {}

    void Tap(const std::string& path) override;
    void Press(const std::string& path) override;
    void Release(const std::string& path) override;
    void Call(const std::string& path, const std::string& typeName, const std::string& operation,
              const std::optional<ScriptArg>& arg) override;
    void Move(const std::string& path, glm::vec3 worldPosition) override;
    void Dump(const std::string& file) override;
    void Quit() override;
    void ScriptError(const std::string& message) override;

    // Widget presses go to the user interface through this ("tap", "press" or "release").
    std::function<void(const std::string& verb, GameObject* widget)> pointer;

private:
    void Pointer(const std::string& verb, const std::string& path);
    Engine& engine_;
    DumpWriter dump_;
};

}  // namespace uf
