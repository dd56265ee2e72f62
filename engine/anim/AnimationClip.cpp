/*
 * Registers the fields of a clip record and checks that each clip has a name and a positive
 * length.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(AnimationClip) {
    t.Field("name", &AnimationClip::name);
    t.Field("length", &AnimationClip::length);
    t.Field("loop", &AnimationClip::loop);
    t.Field("pose", &AnimationClip::pose);
    t.Field("clip", &AnimationClip::clip);
    t.Field("events", &AnimationClip::events);
}

void AnimationClip::Check(const AnimationClip& c, ReadContext& ctx) {
    if (c.name.empty()) ctx.Error("a clip needs a \"name\"");
    // Written as a negation so that NaN is refused too. Model clips pass with the default of 1.
    if (!(c.length > 0.0f)) {
        PointerScope scope(ctx, "length");
        ctx.Error("length must be greater than 0 seconds");
    }
}

}  // namespace uf
