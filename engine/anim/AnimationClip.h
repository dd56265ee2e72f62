#pragma once
#include <string>

#include "engine/anim/CheckedRecordCodec.h"
#include "engine/anim/Pose.h"

namespace uf {

// A named clip of a clip player: {"name": "swing", "length": 0.6, "loop": false, "pose": "swing"}.
struct AnimationClip {
    UF_RECORD(AnimationClip)
    std::string name;
    float length = 1.0f;
    bool loop = false;
    Pose pose;

    static void Check(const AnimationClip& c, ReadContext& ctx);
};
UF_CHECKED_RECORD_CODEC(AnimationClip);

}  // namespace uf
