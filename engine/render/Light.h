#pragma once
#include "engine/base/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/render/LightType.h"
#include "engine/render/Roster.h"

namespace uf {

// A light in the scene. The renderer uses the first enabled directional light (in creation
// order) as the sun and the first four enabled point lights.
class Light : public Behaviour {
    UF_OBJECT(Light)
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;  // point lights: the distance at which the light has faded out
    // The sun casts shadows of opaque meshes within shadowDistance metres of the camera; 0..1
    // is how dark they are.
    bool shadows = false;
    float shadowStrength = 0.8f;
    float shadowDistance = 40.0f;

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;
    RosterSlot& rosterSlot() { return rosterSlot_; }

private:
    RosterSlot rosterSlot_;
};

}  // namespace uf
