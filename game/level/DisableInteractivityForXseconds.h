#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// A button that locks itself for 3 s of game time when clicked.
class DisableInteractivityForXseconds : public Behaviour {
    UF_OBJECT(DisableInteractivityForXseconds)
public:
    void OnClickButton();
    void resetActivity();

private:
    void SetButtonInteractable(bool value);
};

}  // namespace uf
