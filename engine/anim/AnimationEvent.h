#pragma once
#include <string>
#include <vector>

#include "engine/anim/CheckedRecordCodec.h"
#include "engine/base/TypeMacros.h"

namespace uf {

class GameObject;

// A moment of a state or clip that calls an operation on the animated object's components:
// {"time": 0.35, "call": "PlayFootstepSound"}, {"time": 0.5, "call": "Bite", "arg": "12"}.
// Every component of the object that has the operation gets the call; `arg` (text) is
// converted to its parameter (a number, true/false, or the text itself).
struct AnimationEvent {
    UF_RECORD(AnimationEvent)
    float time = 0.0f;  // seconds from the start of the state or clip
    std::string call;
    std::string arg;

    static void Check(const AnimationEvent& e, ReadContext& ctx);
    // Calls the events whose time falls after `from` and up to `to` (seconds since the start;
    // `from` below 0 right after the start, so an event at 0 fires). A looping state or clip of
    // `length` seconds comes round to its events again every round.
    static void FireBetween(const std::vector<AnimationEvent>& events, float from, float to, float length, bool loop,
                            GameObject* target);
    static void Fire(const AnimationEvent& event, GameObject* target);
};
UF_CHECKED_RECORD_CODEC(AnimationEvent);

}  // namespace uf
