#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/Codecs.h"
#include "engine/ui/PointerHandlers.h"

namespace uf {

struct FPSInputs;

enum class FPSButtonAction {
    None,
    Run,
    Crouch,
    Jump,
    Shoot,
    Reload,
    Ironsight,
    Inventory,
    PreviousWeapon,
    NextWeapon,
    ZoomIn,
    ZoomOut,
    ThrowGrenade
};

UF_ENUM(FPSButtonAction, {"None", (int)FPSButtonAction::None}, {"Run", (int)FPSButtonAction::Run},
        {"Crouch", (int)FPSButtonAction::Crouch}, {"Jump", (int)FPSButtonAction::Jump},
        {"Shoot", (int)FPSButtonAction::Shoot}, {"Reload", (int)FPSButtonAction::Reload},
        {"Ironsight", (int)FPSButtonAction::Ironsight}, {"Inventory", (int)FPSButtonAction::Inventory},
        {"PreviousWeapon", (int)FPSButtonAction::PreviousWeapon}, {"NextWeapon", (int)FPSButtonAction::NextWeapon},
        {"ZoomIn", (int)FPSButtonAction::ZoomIn}, {"ZoomOut", (int)FPSButtonAction::ZoomOut},
        {"ThrowGrenade", (int)FPSButtonAction::ThrowGrenade});

// An on-screen action button of the touch controls. It writes one flag of the player's inputs:
// Run, Crouch, Ironsight and Inventory flip on each press; the others are true while held.
class FPSButton : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    UF_OBJECT(FPSButton)
public:
    FPSButtonAction action = FPSButtonAction::None;

    bool isHeld() const { return held_; }
    // Whether a press flips the flag rather than holding it.
    static bool Flips(FPSButtonAction action);
    // The flag of `inputs` the action writes, or null for None.
    static bool* FlagOf(FPSInputs& inputs, FPSButtonAction action);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnDisable() override;
    void CheckFields(ReadContext& ctx) const override;

private:
    bool* Flag() const;
    bool held_ = false;
};

}  // namespace uf
