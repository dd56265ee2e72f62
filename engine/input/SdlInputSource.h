#pragma once
#include <map>
#include <optional>
#include <vector>

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

namespace uf {

// The device's input into the per-frame input state: keys by SDL scancode, the mouse (its
// position and buttons, and touch 0 while button 0 is held, so a desktop plays like a phone),
// and real fingers as touches 1, 2, ... (the smallest free id; positions in pixels, origin
// bottom-left). Mouse events SDL makes up from fingers, and touches it makes up from the mouse,
// are ignored: each press counts once. When the window loses focus everything held is let go.
//
// While the game holds the cursor locked (relative mouse), the mouse is a mouse, not a finger:
// its motion adds to the frame's mouse delta and its left button fires. A game controller
// drives the named buttons and axes the keyboard does (GamepadInput).
class SdlInputSource {
public:
    static constexpr int kMouseTouchId = 0;

    // The window's size in its own units (what mouse events use) and in pixels (what is drawn);
    // the screen size of the input state follows the pixels.
    void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize, InputState& state);
    // Handles an input event; anything else is ignored.
    void Handle(const SDL_Event& event, InputState& state);
    // Lets go of every key, button and touch held.
    void ReleaseAll(InputState& state);

    static std::optional<KeyCode> KeyFromScancode(SDL_Scancode scancode);
    static std::optional<int> MouseButtonIndex(std::uint8_t sdlButton);  // 0 left, 1 right, 2 middle

private:
    void Key(const SDL_KeyboardEvent& e, InputState& state);
    void MouseButton(const SDL_MouseButtonEvent& e, InputState& state);
    void MouseMotion(const SDL_MouseMotionEvent& e, InputState& state);
    void Finger(const SDL_TouchFingerEvent& e, InputState& state);
    void Wheel(const SDL_MouseWheelEvent& e, InputState& state);
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromFinger(float x, float y) const;
    int FreeFingerId() const;

    glm::vec2 windowSize_{InputState::kDefaultScreenWidth, InputState::kDefaultScreenHeight};
    glm::vec2 drawableSize_{InputState::kDefaultScreenWidth, InputState::kDefaultScreenHeight};
    bool mouseTouch_ = false;
    std::vector<KeyCode> heldKeys_;
    std::map<SDL_FingerID, int> fingers_;  // SDL's finger -> our touch id
};

}  // namespace uf
