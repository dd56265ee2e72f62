/*
 * Finds the component to call by reflection, by operation name and argument kind, so no item-drop
 * type is named here.
 */
#include "kits/zombie/ZombieDrops.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

namespace uf {

void ZombieDrops::Drop(GameObject& zombie, float fadeDelay) {
    for (const auto& component : zombie.Components()) {
        const MethodInfo* drop = component->GetTypeInfo().FindMethod("Drop");
        // A "Drop" with another argument kind is passed over and the search goes on.
        if (!drop || drop->arg != ArgKind::Float) continue;
        drop->call(component.get(), Value::Float(fadeDelay));
        return;
    }
}

}  // namespace uf
