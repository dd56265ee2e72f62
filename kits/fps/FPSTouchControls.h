#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace uf {

class CanvasGroup;

// The on-screen touch controls as one set: every FPSJoystick and FPSButton of the scene, plus
// `extraControls` (the auto-fire toggle). They show, at `opacity`, while the player plays by
// touch (the last input was a touch, or --touch) and hide, taking no presses, while the player
// uses the mouse, keyboard or a pad.
class FPSTouchControls : public Behaviour {
    UF_OBJECT(FPSTouchControls)
public:
    float opacity = 0.85f;
    std::vector<Ref<GameObject>> extraControls;

    bool shown() const { return shown_; }
    // Every control's object, in scene order (the joystick's and the buttons' first).
    const std::vector<Ref<GameObject>>& controls() const { return controls_; }

    void Start() override;
    void Update() override;

private:
    void Collect();
    void Show(bool visible);

    std::vector<Ref<GameObject>> controls_;
    std::vector<Ref<CanvasGroup>> groups_;
    bool shown_ = true;
    bool applied_ = false;
};

}  // namespace uf
