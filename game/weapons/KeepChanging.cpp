/*
 * Cycles through a list of objects, with one active at a time, in a coroutine that Start launches.
 */
#include "game/weapons/KeepChanging.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(KeepChanging, Behaviour) {
    t.Field("Images", &KeepChanging::Images);
    t.ReadOnly("waittime", &KeepChanging::waittime);
    t.ReadOnly("i", &KeepChanging::i);
    t.Routine("Cycle", &KeepChanging::Cycle);
}

void KeepChanging::Start() {
    HideAll();
    StartCoroutine(Cycle());
}

Routine KeepChanging::Cycle() {
    // An empty list ends the coroutine; pictures added later do not restart it.
    while (!Images.empty()) {
        HideAll();
        // Images may have shrunk during the wait, so the index is checked again before use. Three
        // pictures are shown as 0, 1, 2, 0.
        if (i < 0 || i >= static_cast<int>(Images.size())) i = 0;
        if (GameObject* picture = Images[static_cast<std::size_t>(i)].get()) picture->SetActive(true);
        if (++i >= static_cast<int>(Images.size())) i = 0;
        co_await WaitForSeconds{waittime};
    }
}

void KeepChanging::HideAll() {
    for (const Ref<GameObject>& picture : Images)
        if (picture) picture->SetActive(false);
}

}  // namespace uf
