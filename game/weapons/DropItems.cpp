/*
 * Scatters copies of the item templates around the dropper and grows them after a delay. Drop
 * starts the coroutine only on an active object that has templates; DropRoutine makes all copies
 * at zero scale before its first wait, then scales them frame by frame.
 */
#include "game/weapons/DropItems.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/ObjectCloner.h"

namespace uf {

UF_REGISTER(DropItems, Behaviour) {
    t.Field("_DropItems", &DropItems::_DropItems);
    t.Field("dropRange", &DropItems::dropRange);
    t.Method("Drop", &DropItems::Drop);
}

void DropItems::Drop(float delay) {
    if (_DropItems.empty() || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(DropRoutine(delay));
}

Routine DropItems::DropRoutine(float delay) {
    std::vector<Ref<GameObject>> copies;
    const glm::vec3 here = transform()->position();
    for (const Ref<GameObject>& item : _DropItems) {
        const GameObject* model = item.get();
        if (!model) continue;
        // Only x and z of the offset are used: from (10, 0, 5), an offset of (1, 2, -1) places the
        // copy at (11, 1, 4).
        const glm::vec3 r = Random::insideUnitSphere() * dropRange;
        GameObject* copy = ObjectCloner::Instantiate(*model, glm::vec3(here.x + r.x, here.y + 1.0f, here.z + r.z),
                                                     model->transform()->rotation());
        if (!copy) continue;
        copy->SetActive(true);
        copy->transform()->SetLocalScale(glm::vec3(0.0f));
        copies.emplace_back(copy);
    }
    co_await WaitForSeconds{delay};
    glm::vec3 s(0.0f);
    for (float et = 0.0f; et < 0.25f; et += Time::deltaTime()) {
        // Mixes from the previous frame's scale, not from zero, so growth speeds up and depends on
        // the frame rate: at et = 0.1 the factor 0.4 takes a scale of 0.2 to 0.52.
        s = glm::mix(s, glm::vec3(1.0f), glm::clamp(et * 4.0f, 0.0f, 1.0f));
        for (const Ref<GameObject>& copy : copies)
            if (GameObject* go = copy.get()) go->transform()->SetLocalScale(s);
        co_await NextFrame{};
    }
}

}  // namespace uf
