/*
 * Feeds the events of a parsed script into the input state and the script actions as their frame
 * or time comes up. The constructor picks one of two ways to track progress: a cursor when the
 * events are all frame events in ascending order, otherwise a list of pending indices. Apply finds
 * the due events and passes each to Run, which records the event's file and line and then visits
 * its action with an EventApplier. Actions other than input changes are also reported through
 * onApplied once they have been carried out.
 */
#include "engine/input/ScriptedInputSource.h"

#include <string>

namespace uf {

namespace {

// In seconds: an event at 0.1 still runs in a frame that starts at 0.0999999995, instead of
// slipping to the next one.
constexpr double kTimeSlack = 1e-9;

bool IsDue(const ScriptEvent& event, int frameNumber, double frameStartRealTime) {
    if (event.trigger == ScriptEvent::Trigger::Frame) return event.frame <= frameNumber;
    return event.time <= frameStartRealTime + kTimeSlack;
}

// Carries out one event; `where` is "file:line" for the errors of events that cannot apply.
//
// A recording's lines are raw: each is exactly one change the device sources made, nothing
// implied (no device noted, no mouse motion made from a move), so the replay is the run itself.
class EventApplier {
public:
    EventApplier(InputState& state, ScriptActions& actions, const std::string& where, bool raw)
        : state_(state), actions_(actions), where_(where), raw_(raw) {}

    void operator()(const ScriptKey& e) {
        Note(InputDevice::KeyboardMouse);
        state_.SetKey(e.key, e.down);
    }
    void operator()(const ScriptAxis& e) { state_.SetAxis(e.name, e.value); }
    void operator()(const ScriptButton& e) { state_.SetButton(e.name, e.down); }
    // A scripted mouse moves as a captured one would too: the step is this frame's motion.
    void operator()(const ScriptMouseMove& e) {
        Note(InputDevice::KeyboardMouse);
        // The step must be taken before the position is overwritten, or it would always be zero. A
        // move from (10, 10) to (15, 12) adds (5, 2).
        if (!raw_) state_.AddMouseDelta(e.position - state_.mousePosition());
        state_.SetMousePosition(e.position);
    }
    void operator()(const ScriptMouseButton& e) {
        Note(InputDevice::KeyboardMouse);
        state_.SetMouseButton(e.button, e.down);
    }
    void operator()(const ScriptMouseWheel& e) {
        Note(InputDevice::KeyboardMouse);
        state_.AddScroll(e.steps);
    }
    void operator()(const ScriptMouseDelta& e) {
        Note(InputDevice::KeyboardMouse);
        state_.AddMouseDelta(e.delta);
    }
    void operator()(const ScriptScreen& e) { state_.SetScreenSize(e.width, e.height); }
    void operator()(const ScriptDevice& e) { state_.NoteDevice(e.device); }
    // How the run starts and how long its frames last are the runner's; they do nothing here.
    void operator()(const ScriptFrameLength&) {}
    void operator()(const ScriptRecording&) {}
    void operator()(const ScriptPrefs&) {}
    void operator()(const ScriptEnd&) {}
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

    // The state refuses a begin for a finger already down and the other kinds for one that is not;
    // each refusal is reported as a script error and changes nothing else here.
    void operator()(const ScriptTouch& e) {
        const std::string finger = "finger " + std::to_string(e.fingerId);
        switch (e.kind) {
            case ScriptTouch::Kind::Begin:
                // Noted before the begin is tried, so a refused begin has noted the touch device
                // as well.
                Note(InputDevice::Touch);
                if (!state_.TouchBegin(e.fingerId, e.position)) Fail("touch begin: " + finger + " is already down");
                break;
            case ScriptTouch::Kind::Move:
                if (!state_.TouchMove(e.fingerId, e.position)) Fail("touch move: " + finger + " is not down");
                break;
            case ScriptTouch::Kind::End:
                if (!state_.TouchEnd(e.fingerId)) Fail("touch end: " + finger + " is not down");
                break;
            case ScriptTouch::Kind::Cancel:
                if (!state_.TouchCancel(e.fingerId)) Fail("touch cancel: " + finger + " is not down");
                break;
        }
    }

private:
    // Keys, mouse events and touch begins come through here; in a recording the device changes are
    // lines of their own, applied straight to the state.
    void Note(InputDevice device) {
        if (!raw_) state_.NoteDevice(device);
    }
    void Fail(const std::string& reason) { actions_.ScriptError(where_ + ": " + reason); }

    InputState& state_;
    ScriptActions& actions_;
    // A reference, not a copy: it points at the actions' own where_, so the applier must not
    // outlive the single visit it is made for.
    const std::string& where_;
    bool raw_;
};

// Works by exclusion: whatever is not listed counts as an input change, including screen sizes and
// the settings lines that do nothing here. A new kind of action has to be added to this list if
// onApplied is to hear of it.
bool IsInputChange(const ScriptAction& action) {
    return !std::holds_alternative<ScriptPointer>(action) && !std::holds_alternative<ScriptCall>(action) &&
           !std::holds_alternative<ScriptMove>(action) && !std::holds_alternative<ScriptDump>(action) &&
           !std::holds_alternative<ScriptQuit>(action);
}

}  // namespace

ScriptedInputSource::ScriptedInputSource(InputScript script) : script_(std::move(script)) {
    raw_ = script_.recording() != nullptr;
    // Frame events in frame order (every recording) are taken by a cursor; any other script is
    // searched for due events each frame.
    inOrder_ = true;
    // Starting from 0 means a negative frame also rules out the cursor. Equal frames are fine: 1,
    // 1, 3 is in order, while 3, 2 is not, and one time event is enough to need the pending list.
    // An empty script counts as in order.
    int lastFrame = 0;
    for (const ScriptEvent& event : script_.events()) {
        if (event.trigger != ScriptEvent::Trigger::Frame || event.frame < lastFrame) inOrder_ = false;
        lastFrame = event.frame;
    }
    if (inOrder_) return;
    pending_.reserve(script_.events().size());
    for (std::size_t i = 0; i < script_.events().size(); ++i) pending_.push_back(i);
}

// With the cursor, the events before it have been run; with the list, events leave it when Apply
// replaces it at the end of its pass.
std::size_t ScriptedInputSource::pendingCount() const {
    return inOrder_ ? script_.events().size() - cursor_ : pending_.size();
}

void ScriptedInputSource::Run(std::size_t index, InputState& state, ScriptActions& actions) {
    const ScriptEvent& event = script_.events()[index];
    // Set before the visit, because the applier builds its error texts from this same string.
    actions.where_ = script_.fileName() + ":" + std::to_string(event.line);
    std::visit(EventApplier(state, actions, actions.where_, raw_), event.action);
    // Called after the event has taken effect; the callback may be left unset.
    if (onApplied && !IsInputChange(event.action)) onApplied(event.action);
}

void ScriptedInputSource::Apply(int frameNumber, double frameStartRealTime, InputState& state, ScriptActions& actions) {
    if (inOrder_) {
        // Ascending frames let the loop stop at the first event not yet due. The index is advanced
        // before Run's body starts, so an event that throws is not run a second time.
        while (cursor_ < script_.events().size() && script_.events()[cursor_].frame <= frameNumber)
            Run(cursor_++, state, actions);
        return;
    }
    // What is not due is copied over in the same order, which keeps file order for later frames.
    // With a time event for second 2 ahead of an event for frame 1, frame 1 runs the second and
    // keeps the first.
    std::vector<std::size_t> stillPending;
    for (const std::size_t index : pending_) {
        if (!IsDue(script_.events()[index], frameNumber, frameStartRealTime)) {
            stillPending.push_back(index);
            continue;
        }
        Run(index, state, actions);
    }
    pending_ = std::move(stillPending);
}

}  // namespace uf
