#include "engine/render/Light.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderSystem.h"

namespace uf {

UF_REGISTER(Light, Behaviour) {
    // Not "type": scene files use that key for the component's own type name.
    t.Field("lightType", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("shadows", &Light::shadows);
    t.Field("shadowStrength", &Light::shadowStrength);
    t.Field("shadowDistance", &Light::shadowDistance);
}

Light::~Light() {
    if (rosterSlot_.listed()) RenderSystem::Find()->lights.Remove(this);
}

void Light::OnEnable() { RenderSystem::Find()->lights.Add(this); }
void Light::OnDisable() { RenderSystem::Find()->lights.Remove(this); }

}  // namespace uf
