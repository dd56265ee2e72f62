#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameObject;

// Items a zombie or a prop leaves behind: at Drop every template is copied once, scattered
// within dropRange around (one unit above the dropper), and grown from nothing once the delay
// has passed (the body or the prop starts to fade then).
class DropItems : public Behaviour {
    UF_OBJECT(DropItems)
public:
    std::vector<Ref<GameObject>> _DropItems;
    float dropRange = 3.0f;

    void Drop(float delay);

private:
    Routine DropRoutine(float delay);
};

}  // namespace uf
