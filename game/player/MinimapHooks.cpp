#include "game/player/MinimapHooks.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "kits/fps/Minimap.h"

namespace uf {

bool MinimapHooks::Install() {
    Minimap::skipHook() = [](const GameObject& go) {
        for (const char* marker : {"ZombieHead", "AISoldierHead", "NoMinimapIcon"}) {
            const TypeInfo* type = TypeRegistry::Instance().Find(marker);
            if (type && go.GetComponent(*type)) return true;
        }
        return false;
    };
    return true;
}

namespace {
[[maybe_unused]] const bool installed = MinimapHooks::Install();
}  // namespace

}  // namespace uf
