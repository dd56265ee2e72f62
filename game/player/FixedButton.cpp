/*
 * Turns pointer down and up calls into the Pressed flag, which reflection exposes as read-only.
 */
#include "game/player/FixedButton.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(FixedButton, Behaviour) { t.ReadOnly("Pressed", &FixedButton::Pressed); }

void FixedButton::OnPointerDown(const PointerEventData&) { Pressed = true; }
void FixedButton::OnPointerUp(const PointerEventData&) { Pressed = false; }

}  // namespace uf
