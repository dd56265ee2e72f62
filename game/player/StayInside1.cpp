#include "game/player/StayInside1.h"

#include <glm/geometric.hpp>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/level/GameControllerScript.h"

namespace uf {

UF_REGISTER(StayInside1, Behaviour) {
    t.Field("MinimapCam", &StayInside1::MinimapCam);
    t.Field("MinimapSize", &StayInside1::MinimapSize);
    t.ReadOnly("TempV3", &StayInside1::TempV3);
}

void StayInside1::Start() {
    if (GameControllerScript* gc = FindObjectOfType<GameControllerScript>(); gc && gc->MiniMapCamera)
        MinimapCam = gc->MiniMapCamera;
}

void StayInside1::Update() {
    const Transform* owner = transform()->parent();
    if (!owner) return;
    TempV3 = owner->position();
    TempV3.y = transform()->position().y;
    transform()->SetPosition(TempV3);
}

void StayInside1::LateUpdate() {
    const Transform* cam = MinimapCam.get();
    if (!cam) return;
    // Around where the camera is in the world: the player's map camera rides under the player,
    // where its local position would put the centre near the world's origin.
    const glm::vec3 centre = cam->position() - glm::vec3(0.0f, 0.5f, 0.0f);
    const glm::vec3 p = transform()->position();
    const float d = glm::distance(p, centre);
    if (d > MinimapSize) transform()->SetPosition(centre + (p - centre) * (MinimapSize / d));
}

}  // namespace uf
