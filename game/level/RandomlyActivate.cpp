/*
 * Draws child indices in Awake and switches those children on. With 4 children the draws fall on 0
 * to 2, so one to three of them are chosen; nothing is switched off.
 */
#include "game/level/RandomlyActivate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(RandomlyActivate, Behaviour) {}

void RandomlyActivate::Awake() {
    Transform* self = transform();
    if (self->childCount() == 0) return;
    for (int draw = 0; draw < 5; ++draw)
        self->GetChild(Random::Range(0, self->childCount() - 1))->gameObject()->SetActive(true);
}

}  // namespace uf
