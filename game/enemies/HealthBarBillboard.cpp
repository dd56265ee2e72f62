/*
 * Copies the image's fill amount onto the bar, then turns the whole object relative to the main
 * camera.
 */
#include "game/enemies/HealthBarBillboard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace uf {

UF_REGISTER(HealthBarBillboard, Behaviour) {
    t.Field("fill", &HealthBarBillboard::fill);
    t.Field("bar", &HealthBarBillboard::bar);
    t.Field("width", &HealthBarBillboard::width);
}

void HealthBarBillboard::LateUpdate() {
    if (fill && bar) {
        const float amount = std::clamp(fill->fillAmount, 0.0f, 1.0f);
        glm::vec3 scale = bar->localScale();
        // The small minimum keeps the scale from reaching zero when health is gone.
        scale.x = std::max(1e-3f, width * amount);
        bar->SetLocalScale(scale);
        // Shrinks toward its left end, as a bar does.
        glm::vec3 at = bar->localPosition();
        // With width 0.8 and amount 0.25, x is -0.3.
        at.x = -0.5f * width * (1.0f - amount);
        bar->SetLocalPosition(at);
    }
    if (Camera* camera = Camera::main()) {
        // The camera's position mirrored through this object, so LookAt points away from the
        // camera.
        const glm::vec3 away = transform()->position() * 2.0f - camera->transform()->position();
        transform()->LookAt(away);
    }
}

}  // namespace uf
