#include "game/player/MinimapHooks.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"
#include "kits/fps/Minimap.h"

namespace uf {

bool MinimapHooks::Install() {
    Minimap::skipHook() = [](const GameObject& go) {
        // Looked up by name once the registry is complete (the classes live in other folders).
        static const TypeInfo* const markers[] = {TypeRegistry::Instance().Find("ZombieHead"),
                                                  TypeRegistry::Instance().Find("AISoldierHead"),
                                                  TypeRegistry::Instance().Find("NoMinimapIcon")};
        for (const TypeInfo* type : markers)
            if (type && go.GetComponent(*type)) return true;
        return false;
    };
    return true;
}

namespace {
[[maybe_unused]] const bool installed = MinimapHooks::Install();
}  // namespace

}  // namespace uf
