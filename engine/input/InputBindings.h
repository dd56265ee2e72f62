#pragma once
#include <span>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace uf {

// The desktop's named buttons: which keys and mouse buttons work them. The player's controls read
// buttons by name ("Reload", "Pause"...), so the keyboard, a game controller and a script all
// reach the same action.
//   Fire: left mouse button          Ironsight: right mouse button    Reload: R
//   Run: Left Shift                  Crouch: Left Ctrl                Jump: Space
//   ThrowItem: G                     Pause: Esc, P                    Inventory: Tab, I
//   Interaction: E
class InputBindings {
public:
    static std::span<const std::string_view> ButtonsOfKey(KeyCode code);
};

}  // namespace uf
