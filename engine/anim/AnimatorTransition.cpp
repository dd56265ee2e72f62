/*
 * Registers the fields of an animator transition and checks its endpoints and times after they are
 * read.
 */
#include "engine/anim/AnimatorTransition.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(AnimatorTransition) {
    t.Field("from", &AnimatorTransition::from);
    t.Field("to", &AnimatorTransition::to);
    t.Field("conditions", &AnimatorTransition::conditions);
    t.Field("hasExitTime", &AnimatorTransition::hasExitTime);
    t.Field("exitTime", &AnimatorTransition::exitTime);
    t.Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
    t.Field("duration", &AnimatorTransition::duration);
}

void AnimatorTransition::Check(const AnimatorTransition& t, ReadContext& ctx) {
    if (t.from.empty()) ctx.Error("a transition needs \"from\": a state name or \"Any\"");
    if (t.to.empty()) ctx.Error("a transition needs \"to\": a state name");
    // "Any" matches whichever state is being left, so it can only be a source. The test is on the
    // exact spelling: "any" would pass as a state name.
    if (t.to == kAnyState) ctx.Error("a transition cannot lead to \"Any\"");
    // Zero passes; the negated form refuses NaN as well as negative values.
    if (!(t.duration >= 0.0f)) {
        PointerScope scope(ctx, "duration");
        ctx.Error("duration must not be negative");
    }
    if (t.exitTime < 0.0f) {
        PointerScope scope(ctx, "exitTime");
        ctx.Error("exitTime must not be negative");
    }
}

}  // namespace uf
