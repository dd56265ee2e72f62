#pragma once
#include "engine/base/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/render/FogMode.h"
#include "engine/render/Roster.h"

namespace uf {

// The scene's ambient light and distance fog. Put one on any object of a scene; the first enabled
// one (in creation order) applies. Without one: ambient light 0.35 grey and no fog.
class RenderSettings : public Behaviour {
    UF_OBJECT(RenderSettings)
public:
    Color ambientLight{0.35f, 0.35f, 0.35f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;       // Exponential and ExponentialSquared
    float fogStartDistance = 0.0f;  // Linear
    float fogEndDistance = 300.0f;  // Linear
    // A sky instead of the camera's plain background colour.
    bool sky = false;
    Color skyColor{0.25f, 0.42f, 0.7f, 1.0f};  // straight up
    Color horizonColor{0.75f, 0.8f, 0.85f, 1.0f};
    Color groundColor{0.32f, 0.3f, 0.28f, 1.0f};  // below the horizon

    ~RenderSettings() override;
    void OnEnable() override;
    void OnDisable() override;

    // The settings that apply now, or nullptr for the defaults.
    static RenderSettings* active();

    RosterSlot& rosterSlot() { return rosterSlot_; }

private:
    RosterSlot rosterSlot_;
};

}  // namespace uf
