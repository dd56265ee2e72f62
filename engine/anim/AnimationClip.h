#pragma once
#include <string>

#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/CheckedRecordCodec.h"
#include "engine/anim/Pose.h"

namespace uf {

// A named clip of a clip player: {"name": "swing", "length": 0.6, "loop": false, "pose": "swing"},
// or a model clip: {"name": "Slash", "clip": "slash"} (the clip of that name on the object's
// skinned model, with its own length); `events` are called as the clip passes their times.
struct AnimationClip {
    UF_RECORD(AnimationClip)
    std::string name;
    float length = 1.0f;
    bool loop = false;
    Pose pose;
    std::string clip;
    std::vector<AnimationEvent> events;

    static void Check(const AnimationClip& c, ReadContext& ctx);
};
UF_CHECKED_RECORD_CODEC(AnimationClip);

}  // namespace uf
