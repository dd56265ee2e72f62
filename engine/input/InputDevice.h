#pragma once

namespace uf {

// Where the player's last input came from: the on-screen controls show for Touch only.
enum class InputDevice { Touch, KeyboardMouse, Gamepad };

}  // namespace uf
