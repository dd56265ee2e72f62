#pragma once
#include <string_view>

#include "engine/input/InputState.h"

namespace uf {

// What the game reads of this frame's input. The engine clears the per-frame flags at the start
// of every frame; the input source (device or script) then fills the state.
class Input {
public:
    static InputState& State();
    static void Reset();

    static bool GetKey(KeyCode key) { return State().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
    static float GetAxis(std::string_view name) { return State().GetAxis(name); }
    static bool GetButton(std::string_view name) { return State().GetButton(name); }
    static bool GetButtonDown(std::string_view name) { return State().GetButtonDown(name); }
    static bool GetButtonUp(std::string_view name) { return State().GetButtonUp(name); }
    static bool GetMouseButton(int button) { return State().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
    static glm::vec2 mousePosition() { return State().mousePosition(); }
    static int touchCount() { return State().touchCount(); }
    static Touch GetTouch(int index) { return State().GetTouch(index); }
    static int screenWidth() { return State().screenWidth(); }
    static int screenHeight() { return State().screenHeight(); }
};

}  // namespace uf
