#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/ScriptArg.h"

namespace uf {

// The scripted events that act on the game rather than on the input state; the engine
// implements them. Paths are object paths as written in the script ("/Canvas/Pause").
class ScriptActions {
public:
    virtual ~ScriptActions() = default;

    virtual void Tap(const std::string& path) = 0;
    virtual void Press(const std::string& path) = 0;
    virtual void Release(const std::string& path) = 0;
    // typeName is empty when the script named no type: the operation is the object's own.
    virtual void Call(const std::string& path, const std::string& typeName, const std::string& operation,
                      const std::optional<ScriptArg>& arg) = 0;
    virtual void Move(const std::string& path, glm::vec3 worldPosition) = 0;
    virtual void Dump(const std::string& file) = 0;
    virtual void Quit() = 0;
    // An event that parsed but could not be applied at its time (say, moving a finger that is not
    // down), as "file:line: reason". The run goes on; the engine logs it as an error.
    virtual void ScriptError(const std::string& message) = 0;

    // "file:line" of the event being applied, for the implementation's own error messages
    // (an object that is missing at the event's time).
    const std::string& where() const { return where_; }

private:
    friend class ScriptedInputSource;
    std::string where_;
};

}  // namespace uf
