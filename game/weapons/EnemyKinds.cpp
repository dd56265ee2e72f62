#include "game/weapons/EnemyKinds.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"

namespace uf {

namespace {

bool Carries(const GameObject& go, const TypeInfo& type) {
    for (const auto& c : go.Components())
        if (c->GetTypeInfo().IsA(type)) return true;
    for (const Transform* child : go.transform()->Children())
        if (Carries(*child->gameObject(), type)) return true;
    return false;
}

}  // namespace

bool EnemyKinds::IsDog(const GameObject& enemy) {
    // Looked up by its registered name: the dog's controller lives with the enemies.
    static const TypeInfo* dog = TypeRegistry::Instance().Find("ZombieDogAIController");
    return dog && Carries(enemy, *dog);
}

}  // namespace uf
