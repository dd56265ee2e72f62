/*
 * Looks a key up in a fixed table of named buttons. The result points into that table, so it stays
 * valid for the whole run.
 */
#include "engine/input/InputBindings.h"

#include <array>
#include <utility>

namespace uf {

namespace {

struct Binding {
    KeyCode key;
    std::string_view button;
};

// One button per key: a key never works two actions.
constexpr std::array<Binding, 12> kBindings = {{
    {KeyCode::Mouse0, "Fire"},
    {KeyCode::Mouse1, "Ironsight"},
    {KeyCode::R, "Reload"},
    {KeyCode::LeftShift, "Run"},
    {KeyCode::LeftControl, "Crouch"},
    {KeyCode::Space, "Jump"},
    {KeyCode::G, "ThrowItem"},
    {KeyCode::Escape, "Pause"},
    {KeyCode::P, "Pause"},
    {KeyCode::Tab, "Inventory"},
    {KeyCode::I, "Inventory"},
    {KeyCode::E, "Interaction"},
}};

}  // namespace

// Gives a span of one name for a bound key, such as "Reload" for R, and an empty span for W.
std::span<const std::string_view> InputBindings::ButtonsOfKey(KeyCode code) {
    for (const Binding& binding : kBindings)
        if (binding.key == code) return {&binding.button, 1};
    return {};
}

}  // namespace uf
