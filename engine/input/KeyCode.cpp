/*
 * Translates between key codes and the names scripts use, both ways, through one table indexed by
 * the enum's numeric value. A name found at position i is code i, and a code is looked up at its
 * own number, so the two directions agree as long as the table keeps the enum's order.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace uf {

namespace {

// In enum order; the digit keys go by their digit, as scripts write them.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "A",       "B",        "C",          "D",           "E",         "F",          "G",           "H",
    "I",       "J",        "K",          "L",           "M",         "N",          "O",           "P",
    "Q",       "R",        "S",          "T",           "U",         "V",          "W",           "X",
    "Y",       "Z",        "0",          "1",           "2",         "3",          "4",           "5",
    "6",       "7",        "8",          "9",           "Space",     "Escape",     "Return",      "Backspace",
    "Tab",     "Delete",   "Insert",     "Home",        "End",       "PageUp",     "PageDown",    "Minus",
    "Equals",  "Comma",    "Period",     "Slash",       "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "UpArrow",    "DownArrow",   "LeftArrow", "RightArrow", "F1",          "F2",
    "F3",      "F4",       "F5",         "F6",          "F7",        "F8",         "F9",          "F10",
    "F11",     "F12",      "KeypadPlus", "KeypadMinus", "None",      "Mouse0",     "Mouse1",      "Mouse2",
};

// The array is sized by kKeyCodeCount, so a forgotten name leaves the last slot empty and stops
// the build here. Two swapped names would still pass.
static_assert(kNames.back() == "Mouse2", "the name table must follow the enum");

}  // namespace

// Exact match by linear scan: "0" sits at position 26 and gives Alpha0, while "Alpha0" or an empty
// name gives nullopt.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode code) {
    // A negative value turns into a huge index, so the single bound check below covers it too and
    // yields an empty view.
    const auto index = static_cast<std::size_t>(code);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

}  // namespace uf
