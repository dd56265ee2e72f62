#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Animator;

// Starts the zoom-in animation of a scene's animator from an event list.
class AnimationHelper : public Behaviour {
    UF_OBJECT(AnimationHelper)
public:
    Ref<Animator> Anim;

    void PlayZOomIn();
};

}  // namespace uf
