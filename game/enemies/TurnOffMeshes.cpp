/*
 * Disables the mesh renderers once at start and leaves the objects themselves active; changing
 * ShowMeshes after that has no effect.
 */
#include "game/enemies/TurnOffMeshes.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace uf {

UF_REGISTER(TurnOffMeshes, Behaviour) { t.Field("ShowMeshes", &TurnOffMeshes::ShowMeshes); }

void TurnOffMeshes::Start() {
    if (ShowMeshes) return;
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>(true)) renderer->SetEnabled(false);
}

}  // namespace uf
