/*
 * Binds a condition's fields to scene data and reports one without a parameter name;
 * AnimatorController::Compile checks that the parameter exists and fits the mode.
 */
#include "engine/anim/AnimatorCondition.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(AnimatorCondition) {
    t.Field("parameter", &AnimatorCondition::parameter);
    t.Field("mode", &AnimatorCondition::mode);
    t.Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorCondition::Check(const AnimatorCondition& c, ReadContext& ctx) {
    if (c.parameter.empty()) ctx.Error("a condition needs a \"parameter\"");
}

}  // namespace uf
