/*
 * Exposes the ambient light, fog and sky values as named fields and keeps each enabled instance in
 * the render system's settings roster. Enabling adds the instance and disabling removes it, and
 * active() picks the earliest created one of those listed.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderSystem.h"

namespace uf {

UF_REGISTER(RenderSettings, Behaviour) {
    t.Field("ambientLight", &RenderSettings::ambientLight);
    t.Field("fog", &RenderSettings::fog);
    t.Field("fogMode", &RenderSettings::fogMode);
    t.Field("fogColor", &RenderSettings::fogColor);
    t.Field("fogDensity", &RenderSettings::fogDensity);
    t.Field("fogStartDistance", &RenderSettings::fogStartDistance);
    t.Field("fogEndDistance", &RenderSettings::fogEndDistance);
    t.Field("sky", &RenderSettings::sky);
    t.Field("skyColor", &RenderSettings::skyColor);
    t.Field("horizonColor", &RenderSettings::horizonColor);
    t.Field("groundColor", &RenderSettings::groundColor);
}

RenderSettings::~RenderSettings() {
    // A slot still listed here would leave a dangling pointer in the roster, so the instance takes
    // itself out. Unlisted ones never touch the render system.
    if (rosterSlot_.listed()) RenderSystem::Find()->settings.Remove(this);
}

void RenderSettings::OnEnable() { RenderSystem::Find()->settings.Add(this); }
void RenderSettings::OnDisable() { RenderSystem::Find()->settings.Remove(this); }

RenderSettings* RenderSettings::active() {
    if (!Engine::HasCurrent()) return nullptr;
    return RenderSystem::Find()->settings.First([](const RenderSettings&) { return true; });
}

}  // namespace uf
