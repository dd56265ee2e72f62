#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"
#include "engine/anim/CheckedRecordCodec.h"

namespace uf {

// A way from one state (or from "Any" state) to another, taken when every condition holds and,
// with an exit time, once the state has played that far (normalized: 1 = its whole length).
// Taking it uses up the triggers its conditions test.
struct AnimatorTransition {
    UF_RECORD(AnimatorTransition)
    static constexpr const char* kAnyState = "Any";

    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // For "Any": may it restart the state it leads to? Off, so that a bool condition does not
    // restart its state every frame.
    bool canTransitionToSelf = false;
    // Seconds over which a model clip fades into the next state's (0: a cut).
    float duration = 0.25f;

    static void Check(const AnimatorTransition& t, ReadContext& ctx);
};
UF_CHECKED_RECORD_CODEC(AnimatorTransition);

}  // namespace uf
