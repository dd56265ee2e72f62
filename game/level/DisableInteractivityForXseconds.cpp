/*
 * Switches the Button on its own object off at a click and on again later. OnClickButton schedules
 * resetActivity by its registered name, and both go through SetButtonInteractable, which looks the
 * Button up at each call and logs an error when there is none.
 */
#include "game/level/DisableInteractivityForXseconds.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace uf {

UF_REGISTER(DisableInteractivityForXseconds, Behaviour) {
    t.Method("OnClickButton", &DisableInteractivityForXseconds::OnClickButton);
    t.Method("resetActivity", &DisableInteractivityForXseconds::resetActivity);
}

void DisableInteractivityForXseconds::SetButtonInteractable(bool value) {
    if (auto* button = GetComponent<Button>()) button->SetInteractable(value);
    else Debug::LogError("DisableInteractivityForXseconds on '" + name() + "' has no Button");
}

void DisableInteractivityForXseconds::OnClickButton() {
    SetButtonInteractable(false);
    Invoke("resetActivity", 3.0f);
}

void DisableInteractivityForXseconds::resetActivity() { SetButtonInteractable(true); }

}  // namespace uf
