/*
 * Registers the fields of an animator state and checks the whole record once they are read.
 */
#include "engine/anim/AnimatorState.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(AnimatorState) {
    t.Field("name", &AnimatorState::name);
    t.Field("pose", &AnimatorState::pose);
    t.Field("length", &AnimatorState::length);
    t.Field("loop", &AnimatorState::loop);
    t.Field("speed", &AnimatorState::speed);
    t.Field("clip", &AnimatorState::clip);
    t.Field("events", &AnimatorState::events);
}

void AnimatorState::Check(const AnimatorState& s, ReadContext& ctx) {
    if (s.name.empty()) ctx.Error("a state needs a \"name\"");
    // Written as a negated comparison so that NaN is refused along with 0 and negative lengths.
    if (!(s.length > 0.0f)) {
        PointerScope scope(ctx, "length");
        ctx.Error("length must be greater than 0 seconds");
    }
}

}  // namespace uf
