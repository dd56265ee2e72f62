#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <glm/glm.hpp>

#include "engine/input/InputDevice.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptArg.h"

namespace uf {

// One line of a scripted input file, parsed: when it happens, what it does, where it was written.

struct ScriptKey {
    KeyCode key;
    bool down;
};

struct ScriptTouch {
    enum class Kind { Begin, Move, End, Cancel };
    Kind kind;
    int fingerId;
    glm::vec2 position{0.0f};  // unused by End and Cancel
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

// What only recordings write (a recording replays every input change exactly as it happened).

// Relative (captured) mouse motion of the frame, pixels, +y up.
struct ScriptMouseDelta {
    glm::vec2 delta;
};

struct ScriptScreen {
    int width;
    int height;
};

// The device the last input came from.
struct ScriptDevice {
    InputDevice device;
};

// The real length of the frame, seconds.
struct ScriptFrameLength {
    double seconds;
};

// The first line of a recording: how the run was started.
struct ScriptRecording {
    static constexpr int kFormat = 1;
    int format = kFormat;
    std::uint64_t seed = 1;
    int start = 0;
    std::string scene;  // empty: the project's scene for `start`
    int screenWidth = 0, screenHeight = 0;
    bool devKeys = false;
    bool touchForced = false;
    InputDevice device = InputDevice::Touch;  // the last device when the run started
};

// The save's content when the recorded run started (the store's JSON).
struct ScriptPrefs {
    std::string json;
};

// The recorded run ended here, after its last whole frame.
struct ScriptEnd {};

using ScriptAction =
    std::variant<ScriptKey, ScriptTouch, ScriptAxis, ScriptButton, ScriptMouseMove, ScriptMouseButton, ScriptMouseWheel,
                 ScriptPointer, ScriptCall, ScriptMove, ScriptDump, ScriptQuit, ScriptMouseDelta, ScriptScreen,
                 ScriptDevice, ScriptFrameLength, ScriptRecording, ScriptPrefs, ScriptEnd>;

struct ScriptEvent {
    enum class Trigger { Frame, Time };
    Trigger trigger = Trigger::Frame;
    int frame = 0;      // with Trigger::Frame
    double time = 0.0;  // with Trigger::Time: real seconds since start
    int line = 0;       // 1-based line in the script file
    ScriptAction action;
};

}  // namespace uf
