/*
 * Passes a press to the menu controller and lets that controller lock, open or highlight the
 * button. Lock puts the button in a known state, and Open then lifts the lock on the levels that
 * may be played. The parts are looked up on each call.
 */
#include "game/menu/LevelButtonScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuControllerScript.h"

namespace uf {

UF_REGISTER(LevelButtonScript, Behaviour) {
    t.Field("MMCS", &LevelButtonScript::MMCS);
    t.Field("LevelNumber", &LevelButtonScript::LevelNumber);
    t.Field("LowerPortionImage", &LevelButtonScript::LowerPortionImage);
    t.Field("LevelNumberText", &LevelButtonScript::LevelNumberText);
    t.Field("Selected", &LevelButtonScript::Selected);
    t.Method("OnClick", &LevelButtonScript::OnClick);
}

void LevelButtonScript::OnClick() {
    if (MainMenuControllerScript* menu = Required(MMCS, *this, "MMCS")) menu->OnClickSelectLevel(LevelNumber);
}

void LevelButtonScript::Lock(int environment, int position) {
    Button* button = Required(GetComponent<Button>(), *this, "the Button beside it");
    Text* label = Required(LevelNumberText, *this, "LevelNumberText");
    GameObject* highlight = Required(Selected, *this, "Selected");
    Image* lock = Required(LowerPortionImage, *this, "LowerPortionImage");
    // The parts are all looked up before this test, so each missing one is reported and the button
    // is never left half locked.
    if (!button || !label || !highlight || !lock) return;
    button->SetInteractable(false);
    // The environment counts from 0 and the position from 1: environment 0 with position 3 reads
    // "1 - 3".
    label->text = std::to_string(environment + 1) + " - " + std::to_string(position);
    highlight->SetActive(false);
    lock->SetEnabled(true);
}

void LevelButtonScript::Open(bool preselect) {
    Button* button = Required(GetComponent<Button>(), *this, "the Button beside it");
    Image* lock = Required(LowerPortionImage, *this, "LowerPortionImage");
    if (!button || !lock) return;
    lock->SetEnabled(false);
    button->SetInteractable(true);
    // Without preselect the highlight is left as it was; it is off if Lock ran before.
    if (preselect) SetSelected(true);
}

void LevelButtonScript::SetSelected(bool selected) {
    if (GameObject* highlight = Required(Selected, *this, "Selected")) highlight->SetActive(selected);
}

}  // namespace uf
