/*
 * Resizes the dog's icon through a delayed call made by name, so the string in Start must match
 * the registered method.
 */
#include "game/enemies/ResetDogMinimapIcon.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(ResetDogMinimapIcon, Behaviour) { t.Method("ResetIconSize", &ResetDogMinimapIcon::ResetIconSize); }

void ResetDogMinimapIcon::Start() { Invoke("ResetIconSize", 1.5f); }

void ResetDogMinimapIcon::ResetIconSize() {
    if (transform()->childCount() <= kIconChild) {
        Debug::LogError("ResetDogMinimapIcon on '" + name() + "': no minimap icon (fifth child) to resize");
        return;
    }
    // Sets an absolute scale, so repeated calls do not enlarge it further.
    transform()->GetChild(kIconChild)->SetLocalScale(glm::vec3(5.0f));
}

}  // namespace uf
