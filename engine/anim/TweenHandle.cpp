/*
 * Reaches a tween through a weak pointer, so holding a handle does not keep it alive.
 */
#include "engine/anim/TweenHandle.h"

#include "engine/anim/Tween.h"

namespace uf {

void TweenHandle::Kill(bool complete) {
    if (auto tween = tween_.lock()) tween->Kill(complete);
}

bool TweenHandle::IsActive() const {
    const auto tween = tween_.lock();
    return tween && tween->IsActive();
}

}  // namespace uf
