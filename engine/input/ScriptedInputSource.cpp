#include "engine/input/ScriptedInputSource.h"

#include <string>

namespace uf {

namespace {

constexpr double kTimeSlack = 1e-9;

bool IsDue(const ScriptEvent& event, int frameNumber, double frameStartRealTime) {
    if (event.trigger == ScriptEvent::Trigger::Frame) return event.frame <= frameNumber;
    return event.time <= frameStartRealTime + kTimeSlack;
}

// Carries out one event; `where` is "file:line" for the errors of events that cannot apply.
class EventApplier {
public:
    EventApplier(InputState& state, ScriptActions& actions, const std::string& where)
        : state_(state), actions_(actions), where_(where) {}

    void operator()(const ScriptKey& e) {
        state_.NoteDevice(InputDevice::KeyboardMouse);
        state_.SetKey(e.key, e.down);
    }
    void operator()(const ScriptAxis& e) { state_.SetAxis(e.name, e.value); }
    void operator()(const ScriptButton& e) { state_.SetButton(e.name, e.down); }
    // A scripted mouse moves as a captured one would too: the step is this frame's motion.
    void operator()(const ScriptMouseMove& e) {
        state_.NoteDevice(InputDevice::KeyboardMouse);
        state_.AddMouseDelta(e.position - state_.mousePosition());
        state_.SetMousePosition(e.position);
    }
    void operator()(const ScriptMouseButton& e) {
        state_.NoteDevice(InputDevice::KeyboardMouse);
        state_.SetMouseButton(e.button, e.down);
    }
    void operator()(const ScriptMouseWheel& e) {
        state_.NoteDevice(InputDevice::KeyboardMouse);
        state_.AddScroll(e.steps);
    }
    void operator()(const ScriptCall& e) { actions_.Call(e.path, e.typeName, e.operation, e.arg); }
    void operator()(const ScriptMove& e) { actions_.Move(e.path, e.position); }
    void operator()(const ScriptDump& e) { actions_.Dump(e.file); }
    void operator()(const ScriptQuit&) { actions_.Quit(); }

    void operator()(const ScriptPointer& e) {
        switch (e.kind) {
            case ScriptPointer::Kind::Tap: actions_.Tap(e.path); break;
            case ScriptPointer::Kind::Press: actions_.Press(e.path); break;
            case ScriptPointer::Kind::Release: actions_.Release(e.path); break;
        }
    }

    void operator()(const ScriptTouch& e) {
        const std::string finger = "finger " + std::to_string(e.fingerId);
        switch (e.kind) {
            case ScriptTouch::Kind::Begin:
                state_.NoteDevice(InputDevice::Touch);
                if (!state_.TouchBegin(e.fingerId, e.position)) Fail("touch begin: " + finger + " is already down");
                break;
            case ScriptTouch::Kind::Move:
                if (!state_.TouchMove(e.fingerId, e.position)) Fail("touch move: " + finger + " is not down");
                break;
            case ScriptTouch::Kind::End:
                if (!state_.TouchEnd(e.fingerId)) Fail("touch end: " + finger + " is not down");
                break;
        }
    }

private:
    void Fail(const std::string& reason) { actions_.ScriptError(where_ + ": " + reason); }

    InputState& state_;
    ScriptActions& actions_;
    const std::string& where_;
};

}  // namespace

ScriptedInputSource::ScriptedInputSource(InputScript script) : script_(std::move(script)) {
    pending_.reserve(script_.events().size());
    for (std::size_t i = 0; i < script_.events().size(); ++i) pending_.push_back(i);
}

void ScriptedInputSource::Apply(int frameNumber, double frameStartRealTime, InputState& state,
                                ScriptActions& actions) {
    std::vector<std::size_t> stillPending;
    for (const std::size_t index : pending_) {
        const ScriptEvent& event = script_.events()[index];
        if (!IsDue(event, frameNumber, frameStartRealTime)) {
            stillPending.push_back(index);
            continue;
        }
        actions.where_ = script_.fileName() + ":" + std::to_string(event.line);
        std::visit(EventApplier(state, actions, actions.where_), event.action);
    }
    pending_ = std::move(stillPending);
}

}  // namespace uf
