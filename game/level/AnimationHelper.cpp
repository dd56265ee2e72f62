/*
 * Plays the animator state "ZoomIn" on the assigned Anim; without an Anim it logs an error naming
 * the object and returns.
 */
#include "game/level/AnimationHelper.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(AnimationHelper, Behaviour) {
    t.Field("Anim", &AnimationHelper::Anim);
    t.Method("PlayZOomIn", &AnimationHelper::PlayZOomIn);
}

void AnimationHelper::PlayZOomIn() {
    if (!Anim) {
        Debug::LogError("AnimationHelper on '" + name() + "': Anim is not set");
        return;
    }
    Anim->Play("ZoomIn");
    Debug::Log("ZoomIn");
}

}  // namespace uf
