#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptActions.h"

namespace uf {

// Plays a parsed input script into the game, frame by frame.
//
// Each frame, after InputState::BeginFrame(), Apply runs every event not yet applied that is
// due: `@frame N` when N <= the frame number (a skipped frame's events are not lost), `@time S`
// when the frame starts at or after S real seconds (1e-9 s of slack for rounding in the frame
// clock). Due events run in file order. Input events go into the InputState; the others to
// ScriptActions. Each event runs once.
class ScriptedInputSource {
public:
    explicit ScriptedInputSource(InputScript script);

    void Apply(int frameNumber, double frameStartRealTime, InputState& state, ScriptActions& actions);

    std::size_t pendingCount() const;
    const InputScript& script() const { return script_; }

    // Told each applied event that is not an input change (taps on widgets, calls, moves, dumps,
    // quit): a recording of a scripted run keeps them too.
    std::function<void(const ScriptAction&)> onApplied;

private:
    void Run(std::size_t index, InputState& state, ScriptActions& actions);

    InputScript script_;
    bool raw_ = false;
    bool inOrder_ = false;
    std::size_t cursor_ = 0;            // with inOrder_: the next event to run
    std::vector<std::size_t> pending_;  // otherwise: indices into the script's events, in file order
};

}  // namespace uf
