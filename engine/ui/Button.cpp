/*
 * Offers onClick to scene data and invokes it on a pointer click or a direct Click call, provided
 * CanBeWorked agrees.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(Button, Selectable) { t.Field("onClick", &Button::onClick); }

void Button::Click() {
    if (CanBeWorked()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) { Click(); }

}  // namespace uf
