#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace uf {

// Turns a finger's swipe into the camera's look delta. InputVector is this frame's movement of
// the chosen finger in raw pixels: x its vertical part, y its horizontal part. With UseMovement
// (the joystick holds the left third of the screen) only fingers right of that third look.
class TouchCameraInput : public Behaviour {
    UF_OBJECT(TouchCameraInput)
public:
    static TouchCameraInput* Instance;

    glm::vec3 InputVector{0.0f};
    bool UseMovement = true;
    // The left-handed layout puts the joystick in the right third: fingers left of it look.
    bool JoystickOnRight = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Works out this frame's InputVector once, whoever asks first (the camera may update
    // before this component does).
    void Refresh();
    void OnDestroy() override;

    // The touch index that looks this frame, or -1 (the rule above, on a screen `width` wide).
    static int ChooseTouch(bool useMovement, int width, bool joystickOnRight = false);

private:
    std::uint64_t refreshedFrame_ = ~std::uint64_t{0};
};

}  // namespace uf
