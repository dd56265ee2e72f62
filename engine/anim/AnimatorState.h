#pragma once
#include <string>

#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/CheckedRecordCodec.h"
#include "engine/anim/Pose.h"

namespace uf {

// One state of an animator: plays `pose` over `length` seconds (at `speed`), looping or
// holding its end; or, with `clip`, the model clip of that name on the object's skinned model
// (its own length then), calling `events` as it passes their times.
struct AnimatorState {
    UF_RECORD(AnimatorState)
    std::string name;
    Pose pose;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::string clip;
    std::vector<AnimationEvent> events;

    static void Check(const AnimatorState& s, ReadContext& ctx);
};
UF_CHECKED_RECORD_CODEC(AnimatorState);

}  // namespace uf
