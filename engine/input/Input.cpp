/*
 * Holds the single input state, created on first use.
 */
#include "engine/input/Input.h"

namespace uf {

InputState& Input::State() {
    static InputState state;
    return state;
}

void Input::Reset() { State() = InputState(); }

}  // namespace uf
