/*
 * Gives every child that has a LevelButtonScript its own child index as LevelNumber.
 */
#include "game/menu/SetLevelNumbers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/menu/LevelButtonScript.h"

namespace uf {

UF_REGISTER(SetLevelNumbers, Behaviour) {}

void SetLevelNumbers::Start() {
    for (int j = 0; j < transform()->childCount(); ++j) {
        GameObject* child = transform()->GetChild(j)->gameObject();
        const std::string what = "a LevelButtonScript on child " + std::to_string(j);
        // A child without the script is skipped but still uses up its index: if child 1 lacks it,
        // children 0 and 2 keep 0 and 2.
        if (auto* button = Required(child->GetComponent<LevelButtonScript>(), *this, what)) button->LevelNumber = j;
    }
}

}  // namespace uf
