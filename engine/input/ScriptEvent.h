#pragma once

#include <optional>
#include <string>
#include <variant>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"
#include "engine/input/ScriptArg.h"

namespace uf {

// One line of a scripted input file, parsed: when it happens, what it does, where it was written.

struct ScriptKey {
    KeyCode key;
    bool down;
};

struct ScriptTouch {
    enum class Kind { Begin, Move, End };
    Kind kind;
    int fingerId;
    glm::vec2 position{0.0f};  // unused by End
};

struct ScriptAxis {
    std::string name;
    float value;
};

struct ScriptButton {
    std::string name;
    bool down;
};

struct ScriptMouseMove {
    glm::vec2 position;
};

struct ScriptMouseWheel {
    float steps;  // + away from the player
};

struct ScriptMouseButton {
    int button;
    bool down;
};

// tap / press / release on a widget
struct ScriptPointer {
    enum class Kind { Tap, Press, Release };
    Kind kind;
    std::string path;
};

struct ScriptCall {
    std::string path;
    std::string typeName;  // empty: the object itself
    std::string operation;
    std::optional<ScriptArg> arg;
};

struct ScriptMove {
    std::string path;
    glm::vec3 position;
};

struct ScriptDump {
    std::string file;
};

struct ScriptQuit {};

using ScriptAction = std::variant<ScriptKey, ScriptTouch, ScriptAxis, ScriptButton, ScriptMouseMove,
                                  ScriptMouseButton, ScriptMouseWheel, ScriptPointer, ScriptCall, ScriptMove, ScriptDump,
                                  ScriptQuit>;

struct ScriptEvent {
    enum class Trigger { Frame, Time };
    Trigger trigger = Trigger::Frame;
    int frame = 0;      // with Trigger::Frame
    double time = 0.0;  // with Trigger::Time: real seconds since start
    int line = 0;       // 1-based line in the script file
    ScriptAction action;
};

}  // namespace uf
