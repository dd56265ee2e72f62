#pragma once
#include <string>

#include "engine/anim/CheckedRecordCodec.h"
#include "engine/base/TypeMacros.h"

namespace uf {

// If / IfNot test a Bool (If also a Trigger); Greater / Less a Float or an Int; Equals /
// NotEqual an Int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
UF_ENUM(AnimatorConditionMode, {"If", (int)AnimatorConditionMode::If}, {"IfNot", (int)AnimatorConditionMode::IfNot},
        {"Greater", (int)AnimatorConditionMode::Greater}, {"Less", (int)AnimatorConditionMode::Less},
        {"Equals", (int)AnimatorConditionMode::Equals}, {"NotEqual", (int)AnimatorConditionMode::NotEqual});

// One test of a transition: {"parameter": "speed", "mode": "Greater", "threshold": 0.5}.
struct AnimatorCondition {
    UF_RECORD(AnimatorCondition)
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;

    static void Check(const AnimatorCondition& c, ReadContext& ctx);
};
UF_CHECKED_RECORD_CODEC(AnimatorCondition);

}  // namespace uf
