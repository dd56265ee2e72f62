#include "game/level/BillboardLaub.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace uf {

UF_REGISTER(BillboardLaub, Behaviour) {
    t.Field("mainCamTransform", &BillboardLaub::mainCamTransform);
    t.Field("cachedTransform", &BillboardLaub::cachedTransform);
}

void BillboardLaub::Start() {
    if (Camera* camera = Camera::main()) mainCamTransform = camera->transform();
    else Debug::LogError("BillboardLaub on '" + name() + "': the scene has no main camera");
    cachedTransform = transform();
}

void BillboardLaub::Update() {
    if (!mainCamTransform || !cachedTransform) return;
    const glm::vec3 camera = mainCamTransform->position();
    // The look-at point is at the billboard's own height, so its up axis stays vertical.
    cachedTransform->LookAt(glm::vec3(camera.x, cachedTransform->position().y, camera.z));
}

}  // namespace uf
