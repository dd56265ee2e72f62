#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace uf {

// Keyboard keys and mouse buttons, by the names scripts and the device source use.
// Mouse2 must stay the last value: it sizes the key table.
enum class KeyCode {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    KeypadPlus,
    KeypadMinus,
    None,  // no key: never held, never pressed
    Mouse0,
    Mouse1,
    Mouse2,
};

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Mouse2) + 1;

// Case-sensitive: "C", "Space", "LeftArrow", and "0".."9" for the digit keys.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode code);

}  // namespace uf
