#pragma once

#include <cstddef>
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

    std::size_t pendingCount() const { return pending_.size(); }

private:
    InputScript script_;
    std::vector<std::size_t> pending_;  // indices into the script's events, in file order
};

}  // namespace uf
